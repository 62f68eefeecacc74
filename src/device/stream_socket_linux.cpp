#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "device/socket_address.h"
#include "device/stream_socket.h"

namespace lumora {

namespace {

constexpr timeval kSendTimeout{1, 0};

// Frames are small and answered one by one: each goes out at once.
void SendAtOnce(const StreamSocket& socket, int family) {
    if (family == AF_INET) {
        const int on = 1;
        setsockopt(static_cast<int>(socket.handle()), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }
}

int Fd(const StreamSocket& socket) {
    return static_cast<int>(socket.handle());
}

}  // namespace

void StreamSocket::Reset() {
    if (m_handle >= 0) {
        close(static_cast<int>(m_handle));
    }
    m_handle = -1;
}

StreamSocket::Io StreamSocket::Receive(std::span<std::uint8_t> buffer, std::size_t& got) {
    const ssize_t received = recv(Fd(*this), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (received == 0) {
        return Io::Gone;
    }
    if (received < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return Io::Again;
        }
        return errno == ECONNRESET ? Io::Gone : Io::Failed;
    }
    got = static_cast<std::size_t>(received);
    return Io::Ok;
}

StreamSocket::Io StreamSocket::Send(std::span<const std::uint8_t> data, std::size_t& sent,
                                    std::string& error) {
    const ssize_t done = send(Fd(*this), data.data(), data.size(), MSG_NOSIGNAL);
    if (done < 0) {
        if (errno == EINTR) {
            return Io::Again;
        }
        error = std::strerror(errno);
        return errno == EPIPE || errno == ECONNRESET ? Io::Gone : Io::Failed;
    }
    sent = static_cast<std::size_t>(done);
    return Io::Ok;
}

void StreamSocket::ShutDown() {
    shutdown(Fd(*this), SHUT_RDWR);
}

StreamSocket ConnectStream(const EmulatorAddress& address) {
    SocketAddress target;
    if (!AddressOf(address, target)) {
        return StreamSocket();
    }
    StreamSocket socket(::socket(target.family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid() ||
        connect(Fd(socket), target.get(), static_cast<socklen_t>(target.size)) != 0) {
        return StreamSocket();
    }
    setsockopt(Fd(socket), SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof(kSendTimeout));
    SendAtOnce(socket, target.family);
    return socket;
}

bool ListenStream(EmulatorAddress& address, StreamSocket& listener, std::string& error) {
    SocketAddress own;
    if (!AddressOf(address, own)) {
        error = "the socket path is empty or too long";
        return false;
    }
    if (!address.tcp) {
        struct stat existing {};
        if (lstat(address.path.c_str(), &existing) == 0) {
            if (!S_ISSOCK(existing.st_mode)) {
                error = address.path + " exists and is not a socket";
                return false;
            }
            unlink(address.path.c_str());
        }
    }
    StreamSocket socket(::socket(own.family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) {
        error = std::strerror(errno);
        return false;
    }
    if (address.tcp) {
        // A restarted emulator takes its port back at once.
        const int on = 1;
        setsockopt(Fd(socket), SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    }
    if (bind(Fd(socket), own.get(), static_cast<socklen_t>(own.size)) != 0 ||
        listen(Fd(socket), 4) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (address.tcp) {
        sockaddr_in bound{};
        socklen_t size = sizeof(bound);
        if (getsockname(Fd(socket), reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
            error = std::strerror(errno);
            return false;
        }
        address.port = ntohs(bound.sin_port);
    }
    listener = std::move(socket);
    return true;
}

StreamSocket AcceptStream(const StreamSocket& listener, bool& retry) {
    StreamSocket client(accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC));
    retry = !client.valid() && (errno == EINTR || errno == ECONNABORTED);
    sockaddr_storage peer{};
    socklen_t size = sizeof(peer);
    if (client.valid() && getsockname(Fd(client), reinterpret_cast<sockaddr*>(&peer), &size) == 0) {
        SendAtOnce(client, peer.ss_family);
    }
    return client;
}

}  // namespace lumora
