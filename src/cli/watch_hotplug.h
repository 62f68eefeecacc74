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

// The hidraw nodes that udev adds, until SIGINT or SIGTERM. While the source
// lives, those two signals no longer end the process: they are blocked for
// the creating thread and the threads it starts (the links' read threads)
// and taken through a descriptor that is polled beside udev's. Null, with the
// reason in error, when udev cannot be watched.
std::unique_ptr<HotplugSource> MakeUdevHotplug(std::string& error);

// Gives each of paths as plugged in, then waits for SIGINT or SIGTERM in the
// same way: keyboards that are there from the start, such as the simulated
// ones.
std::unique_ptr<HotplugSource> MakeAnnouncingHotplug(std::vector<std::string> paths);

}  // namespace lumora
