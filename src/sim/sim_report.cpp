#include "sim/sim_report.h"

namespace lumora {

bool SimChecksumOk(const Report& report) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < kReportSize - 1; ++i) {
        sum = static_cast<std::uint8_t>(sum + report[i]);
    }
    return sum == report[kReportSize - 1];
}

std::uint32_t SimGetLe32(const Report& report, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(report[offset + i]) << (8 * i);
    }
    return value;
}

void SimPutLe32(Report& report, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        report[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

Report SimResponse(std::uint8_t code, std::uint8_t status, std::uint32_t value) {
    Report report{};
    report[0] = kSimReportId;
    report[1] = code;
    report[2] = status;
    SimPutLe32(report, 4, value);
    return report;
}

}  // namespace lumora
