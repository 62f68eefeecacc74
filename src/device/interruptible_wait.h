#pragma once

#include <chrono>

namespace lumora {

// Waits for a descriptor to become readable together with an event that
// Interrupt signals, so that a reader blocked without a time-out can be ended
// at once from another thread. Once interrupted, every later wait ends at once.
class InterruptibleWait {
public:
    enum class Outcome { Readable, Timeout, Interrupted, Hangup, Failed };

    InterruptibleWait();
    ~InterruptibleWait();
    InterruptibleWait(const InterruptibleWait&) = delete;
    InterruptibleWait& operator=(const InterruptibleWait&) = delete;

    // A negative time-out waits without limit.
    Outcome WaitReadable(int fd, std::chrono::milliseconds timeout);
    void Interrupt();

private:
    int m_event;
};

// Blocks until fd is ready to read (true; a hang-up counts, the read then
// tells) or stopFd is readable (false, and also when poll fails). The stop
// wins when both are; a negative fd waits for the stop alone.
bool WaitReadableUnlessStopped(int fd, int stopFd);

}  // namespace lumora
