#include <winsock2.h>

#include "device/interruptible_wait.h"
#include "device/winsock_startup.h"

namespace lumora {

namespace {

SOCKET AsSocket(WaitableHandle handle) {
    return static_cast<SOCKET>(handle);
}

// A UDP socket bound to a loopback port and connected to itself: a datagram
// it sends to itself makes it readable, and WSAPoll waits on it like on any
// other socket.
WaitableHandle MakeWakeSocket() {
    if (!WinsockStarted()) {
        return -1;
    }
    const SOCKET wake = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (wake == INVALID_SOCKET) {
        return -1;
    }
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(own);
    if (bind(wake, reinterpret_cast<const sockaddr*>(&own), size) != 0 ||
        getsockname(wake, reinterpret_cast<sockaddr*>(&own), &size) != 0 ||
        connect(wake, reinterpret_cast<const sockaddr*>(&own), size) != 0) {
        closesocket(wake);
        return -1;
    }
    return static_cast<WaitableHandle>(wake);
}

}  // namespace

InterruptibleWait::InterruptibleWait() : m_event(MakeWakeSocket()) {}

InterruptibleWait::~InterruptibleWait() {
    if (m_event >= 0) {
        closesocket(AsSocket(m_event));
    }
}

InterruptibleWait::Outcome InterruptibleWait::WaitReadable(WaitableHandle fd,
                                                           std::chrono::milliseconds timeout) {
    if (m_event < 0) {
        return Outcome::Failed;
    }
    WSAPOLLFD waiting[2] = {{AsSocket(fd), POLLRDNORM, 0}, {AsSocket(m_event), POLLRDNORM, 0}};
    const int limit = timeout.count() < 0 ? -1 : static_cast<int>(timeout.count());
    const int ready = WSAPoll(waiting, 2, limit);
    if (ready == SOCKET_ERROR) {
        return Outcome::Failed;
    }
    if (ready == 0) {
        return Outcome::Timeout;
    }
    // The datagram is never read: an interrupted wait stays interrupted.
    if (waiting[1].revents != 0) {
        return Outcome::Interrupted;
    }
    if ((waiting[0].revents & POLLRDNORM) != 0) {
        return Outcome::Readable;
    }
    return (waiting[0].revents & POLLHUP) != 0 ? Outcome::Hangup : Outcome::Failed;
}

bool WaitReadableUnlessStopped(WaitableHandle fd, WaitableHandle stopFd) {
    WSAPOLLFD fds[2] = {{AsSocket(fd), POLLRDNORM, 0}, {AsSocket(stopFd), POLLRDNORM, 0}};
    if (WSAPoll(fds, 2, -1) == SOCKET_ERROR) {
        return false;
    }
    return fds[1].revents == 0;
}

void InterruptibleWait::Interrupt() {
    const char one = 1;
    // Only fails when the socket's buffer is full, which then already wakes.
    send(AsSocket(m_event), &one, 1, 0);
}

}  // namespace lumora
