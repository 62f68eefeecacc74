#pragma once

#include <filesystem>
#include <string>

namespace lumora {

// Where a hidraw node sits on USB: the bus and port path of its USB device as
// the kernel names it in sysfs ("1-2.4": bus 1, port 4 of the hub on port 2).
// Empty when the node does not sit on USB (Bluetooth, uhid) or sysfs does not
// know it. sysfs is the mount point of sysfs; tests pass a tree of their own.
std::string UsbLocation(const std::string& hidrawPath, const std::filesystem::path& sysfs = "/sys");

}  // namespace lumora
