#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

// Tells watch which HID interfaces are plugged in, one at a time.
class HotplugSource {
public:
    virtual ~HotplugSource() = default;
    // Blocks until an interface is plugged in and gives its path; nothing once
    // the watch is to end.
    virtual std::optional<std::string> NextPlugged() = 0;
};

// The HID interfaces that the system adds, until a stop (watch_stop.h). On
// Linux the hidraw nodes that udev adds, its monitor polled beside the stop
// signals' descriptor; on Windows the interfaces that a search once a second
// finds new, the wait for the stop bounding each pause. Null, with the reason
// in error, when the system cannot be watched.
std::unique_ptr<HotplugSource> MakeSystemHotplug(std::string& error);

// Gives each of paths as plugged in, then waits for SIGINT or SIGTERM in the
// same way: keyboards that are there from the start, such as the simulated
// ones.
std::unique_ptr<HotplugSource> MakeAnnouncingHotplug(std::vector<std::string> paths);

}  // namespace lumora
