#include "sim/sim_report.h"

#include "device/report_frame.h"
#include "platform/little_endian.h"

namespace lumora {

Report SimResponse(std::uint8_t code, std::uint8_t status, std::uint32_t value) {
    Report report{};
    report[0] = kReportId;
    report[1] = code;
    report[2] = status;
    WriteLe32(report, kResponseValue, value);
    return report;
}

}  // namespace lumora
