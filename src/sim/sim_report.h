#pragma once

#include <cstddef>
#include <cstdint>

#include "device/transport.h"

namespace lumora {

// Byte-level helpers of the keyboard's side of the reports.

inline constexpr std::uint8_t kSimReportId = 0x01;

// True when byte 16 is the sum of bytes 0 to 15 modulo 256.
bool SimChecksumOk(const Report& report);

std::uint32_t SimGetLe32(const Report& report, std::size_t offset);
void SimPutLe32(Report& report, std::size_t offset, std::uint32_t value);

// A response report: report id 1, the code it answers, the status and the
// 32-bit value in bytes 4 to 7.
Report SimResponse(std::uint8_t code, std::uint8_t status, std::uint32_t value = 0);

}  // namespace lumora
