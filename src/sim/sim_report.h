#pragma once

#include <cstdint>

#include "device/transport.h"

namespace lumora {

// A response report as the keyboard sends it: report id 1, the code it
// answers, the status and the 32-bit value in bytes 4 to 7.
Report SimResponse(std::uint8_t code, std::uint8_t status, std::uint32_t value = 0);

}  // namespace lumora
