#include "device/interruptible_wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace lumora {

InterruptibleWait::InterruptibleWait() : m_event(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

InterruptibleWait::~InterruptibleWait() {
    if (m_event >= 0) {
        close(static_cast<int>(m_event));
    }
}

InterruptibleWait::Outcome InterruptibleWait::WaitReadable(WaitableHandle fd,
                                                           std::chrono::milliseconds timeout) {
    if (m_event < 0) {
        return Outcome::Failed;
    }
    pollfd waiting[2] = {{static_cast<int>(fd), POLLIN, 0}, {static_cast<int>(m_event), POLLIN, 0}};
    const int limit = timeout.count() < 0 ? -1 : static_cast<int>(timeout.count());
    int ready;
    do {
        ready = poll(waiting, 2, limit);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        return Outcome::Failed;
    }
    if (ready == 0) {
        return Outcome::Timeout;
    }
    // The event is never drained: an interrupted wait stays interrupted.
    if (waiting[1].revents != 0) {
        return Outcome::Interrupted;
    }
    if ((waiting[0].revents & POLLIN) != 0) {
        return Outcome::Readable;
    }
    return (waiting[0].revents & POLLHUP) != 0 ? Outcome::Hangup : Outcome::Failed;
}

bool WaitReadableUnlessStopped(WaitableHandle fd, WaitableHandle stopFd) {
    for (;;) {
        pollfd fds[2] = {{static_cast<int>(fd), POLLIN, 0}, {static_cast<int>(stopFd), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        return fds[1].revents == 0;
    }
}

void InterruptibleWait::Interrupt() {
    const std::uint64_t one = 1;
    // Only fails when the counter would overflow, which it then already signals.
    [[maybe_unused]] ssize_t written = write(static_cast<int>(m_event), &one, sizeof(one));
}

}  // namespace lumora
