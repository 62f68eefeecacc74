#pragma once

#include <memory>

namespace lumora {

// The stop of a watch: SIGINT and SIGTERM on Linux, Ctrl+C, Ctrl+Break and
// the console's closing on Windows. While the object lives they no longer end
// the process but are taken here. On Linux the signals are blocked for the
// creating thread and the threads it starts (the links' read threads) and
// read from a descriptor.
class WatchStop {
public:
    virtual ~WatchStop() = default;
    // Takes a stop that has come: false when none has. Never waits.
    virtual bool Take() = 0;
    // Waits until a stop comes and takes it.
    virtual void Wait() = 0;
};

std::unique_ptr<WatchStop> MakeWatchStop();

}  // namespace lumora
