#pragma once

#include <cstdint>

#include "device/transport.h"

namespace lumora {

// The Windows error codes (GetLastError) that a HID interface's transfers and
// opens end with, by number so that the mapping below builds and is tested on
// every system.
inline constexpr std::uint32_t kWindowsAccessDenied = 5;           // ERROR_ACCESS_DENIED
inline constexpr std::uint32_t kWindowsGenFailure = 31;            // ERROR_GEN_FAILURE
inline constexpr std::uint32_t kWindowsOperationAborted = 995;     // ERROR_OPERATION_ABORTED
inline constexpr std::uint32_t kWindowsDeviceNotConnected = 1167;  // ERROR_DEVICE_NOT_CONNECTED

// How the link sees a transfer that failed with errorCode: Interrupted when
// the connection's Interrupt cancelled it, Gone when the keyboard was
// unplugged (the system cancels the transfers of a removed device, or fails
// them as not connected or as a device failure), Failed otherwise.
IoResult WindowsTransferResult(std::uint32_t errorCode, bool interrupted);

}  // namespace lumora
