#include "device/report_frame.h"

#include <algorithm>

namespace lumora {

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

void WriteLe32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint8_t Checksum(const Report& report) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        sum += report[i];
    }
    return static_cast<std::uint8_t>(sum);
}

CommandReport::CommandReport(std::uint8_t code) {
    m_bytes[0] = kReportId;
    m_bytes[1] = code;
}

CommandReport& CommandReport::Set(std::size_t index, std::uint8_t value) {
    m_bytes[index] = value;
    return *this;
}

CommandReport& CommandReport::SetLe32(std::size_t index, std::uint32_t value) {
    WriteLe32(m_bytes, index, value);
    return *this;
}

Report CommandReport::Build() const {
    Report report = m_bytes;
    report[16] = Checksum(report);
    return report;
}

Report DataReport(std::span<const std::uint8_t> data) {
    Report report{};
    report[0] = kReportId;
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), kReportSize - 1),
                report.begin() + 1);
    return report;
}

}  // namespace lumora
