#pragma once

#include <chrono>
#include <cstdint>

namespace lumora {

// What the system waits on: a file descriptor on Linux, a socket on Windows
// (its SOCKET value). -1 is none on both.
using WaitableHandle = std::intptr_t;

// Waits for a descriptor to become readable together with an event that
// Interrupt signals, so that a reader blocked without a time-out can be ended
// at once from another thread. Once interrupted, every later wait ends at once.
// Several threads may wait at the same time; one Interrupt ends all their waits.
class InterruptibleWait {
public:
    enum class Outcome { Readable, Timeout, Interrupted, Hangup, Failed };

    InterruptibleWait();
    ~InterruptibleWait();
    InterruptibleWait(const InterruptibleWait&) = delete;
    InterruptibleWait& operator=(const InterruptibleWait&) = delete;

    // A negative time-out waits without limit.
    Outcome WaitReadable(WaitableHandle fd, std::chrono::milliseconds timeout);
    void Interrupt();

private:
    // An eventfd on Linux; on Windows a loopback UDP socket that Interrupt
    // sends a datagram to itself through, left unread.
    WaitableHandle m_event;
};

// Blocks until fd is ready to read (true; a hang-up counts, the read then
// tells) or stopFd is readable (false, and also when the wait fails). The stop
// wins when both are; a negative fd waits for the stop alone.
bool WaitReadableUnlessStopped(WaitableHandle fd, WaitableHandle stopFd);

}  // namespace lumora
