#pragma once

#include <memory>

#include "device/transport.h"

namespace lumora {

// Real keyboards through the system's HID stack. On Linux hidapi finds the
// hidraw nodes (/dev/hidraw3) and the link reads and writes them directly; on
// Windows the HID class interfaces are found through SetupAPI and their paths
// are the interfaces' own (\\?\hid#vid_bcc4&pid_1050#...).
std::unique_ptr<HidTransport> MakeSystemHidTransport();

}  // namespace lumora
