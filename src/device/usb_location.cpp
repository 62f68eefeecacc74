#include "device/usb_location.h"

#include <regex>

namespace lumora {

namespace {

// A USB device's folder: bus, a dash and the port numbers joined by dots. Its
// interfaces ("1-2.4:1.0") and the host controller ("usb1") do not match.
bool IsUsbDeviceName(const std::string& name) {
    static const std::regex kPattern("[0-9]+-[0-9]+(\\.[0-9]+)*");
    return std::regex_match(name, kPattern);
}

}  // namespace

std::string UsbLocation(const std::string& hidrawPath, const std::filesystem::path& sysfs) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(sysfs, error);
    // The class entry links to the node's place in the device tree, below its
    // USB device when it has one.
    std::filesystem::path place = std::filesystem::canonical(
        sysfs / "class" / "hidraw" / std::filesystem::path(hidrawPath).filename(), error);
    if (error || root.empty()) {
        return {};
    }
    for (; place != root && place.has_relative_path(); place = place.parent_path()) {
        if (IsUsbDeviceName(place.filename().string())) {
            return place.filename().string();
        }
    }
    return {};
}

}  // namespace lumora
