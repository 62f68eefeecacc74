#include "device/socket_transport.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "device/interruptible_wait.h"

namespace lumora {

namespace {

// How long the emulator may take to send its identity after the connection,
// and to take a report off the socket when its buffer is full.
constexpr std::chrono::milliseconds kIdentityTimeout{1000};
constexpr timeval kSendTimeout{1, 0};

class Socket {
public:
    explicit Socket(int fd = -1) : m_fd(fd) {}
    ~Socket() { Reset(); }
    Socket(Socket&& other) noexcept : m_fd(other.Release()) {}
    Socket& operator=(Socket&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    int fd() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd = -1) {
        if (m_fd >= 0) {
            close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

// Reads until buffer is full. Ok, Timeout when nothing more arrives within
// the time-out, Gone when the peer closed, Failed on an error, Interrupted
// when the wait was interrupted.
IoResult ReadFull(int fd, std::span<std::uint8_t> buffer, std::size_t& have,
                  std::chrono::milliseconds timeout, InterruptibleWait& wait) {
    while (have < buffer.size()) {
        switch (wait.WaitReadable(fd, timeout)) {
            case InterruptibleWait::Outcome::Readable:
            case InterruptibleWait::Outcome::Hangup:  // recv tells the end
                break;
            case InterruptibleWait::Outcome::Timeout:
                return IoResult::Timeout;
            case InterruptibleWait::Outcome::Interrupted:
                return IoResult::Interrupted;
            case InterruptibleWait::Outcome::Failed:
                return IoResult::Failed;
        }
        ssize_t got = recv(fd, buffer.data() + have, buffer.size() - have, MSG_DONTWAIT);
        if (got == 0) {
            return IoResult::Gone;
        }
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return errno == ECONNRESET ? IoResult::Gone : IoResult::Failed;
        }
        have += static_cast<std::size_t>(got);
    }
    return IoResult::Ok;
}

class SocketConnection : public HidConnection {
public:
    explicit SocketConnection(Socket socket) : m_socket(std::move(socket)) {}

    IoResult Write(const Report& report) override {
        std::size_t sent = 0;
        while (sent < report.size()) {
            ssize_t done =
                send(m_socket.fd(), report.data() + sent, report.size() - sent, MSG_NOSIGNAL);
            if (done < 0) {
                if (errno == EINTR) {
                    continue;
                }
                std::lock_guard lock(m_errorMutex);
                m_writeError = std::strerror(errno);
                return errno == EPIPE || errno == ECONNRESET ? IoResult::Gone : IoResult::Failed;
            }
            sent += static_cast<std::size_t>(done);
        }
        return IoResult::Ok;
    }

    // A frame cut short by the time-out is kept and completed by the next
    // read, so the frames stay aligned.
    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        IoResult result = ReadFull(m_socket.fd(), m_partial, m_have, timeout, m_wait);
        if (result == IoResult::Ok) {
            report = m_partial;
            m_have = 0;
        }
        return result;
    }

    void Interrupt() override { m_wait.Interrupt(); }

    std::string WriteError() const override {
        std::lock_guard lock(m_errorMutex);
        return m_writeError;
    }

private:
    Socket m_socket;
    InterruptibleWait m_wait;
    Report m_partial{};
    std::size_t m_have = 0;
    mutable std::mutex m_errorMutex;
    std::string m_writeError;
};

// Connects to the socket at socketPath; invalid when nobody listens there.
Socket ConnectTo(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) {
        return Socket();
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid() ||
        connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return Socket();
    }
    setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof(kSendTimeout));
    return socket;
}

// One emulator's socket and the connection a search left for the next Open.
struct Endpoint {
    std::string socketPath;
    std::string interfacePath;
    Socket pending;
};

// Reads the emulator's identity, waiting until deadline, into info; false
// when it does not come.
bool ReadIdentity(const Socket& socket, const Endpoint& endpoint,
                  std::chrono::steady_clock::time_point deadline, HidInterfaceInfo& info) {
    std::array<std::uint8_t, 6> identity{};
    std::size_t have = 0;
    InterruptibleWait wait;
    const auto left = std::max(std::chrono::milliseconds(0),
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   deadline - std::chrono::steady_clock::now()));
    if (!socket.valid() || ReadFull(socket.fd(), identity, have, left, wait) != IoResult::Ok) {
        return false;
    }
    info.path = endpoint.interfacePath;
    info.serialNumber = std::filesystem::path(endpoint.socketPath).filename().string();
    info.vendorId = static_cast<std::uint16_t>(identity[0] | identity[1] << 8);
    info.productId = static_cast<std::uint16_t>(identity[2] | identity[3] << 8);
    info.version = static_cast<std::uint16_t>(identity[4] | identity[5] << 8);
    return true;
}

class SocketTransport : public HidTransport {
public:
    explicit SocketTransport(const std::vector<std::string>& socketPaths) {
        for (const std::string& socketPath : socketPaths) {
            m_endpoints.push_back({socketPath, std::string(kSocketPrefix) + socketPath, Socket()});
        }
    }

    // Every emulator is connected to before any identity is awaited, so that
    // they all answer at once.
    std::vector<HidInterfaceInfo> Enumerate() override {
        std::vector<Socket> sockets;
        for (Endpoint& endpoint : m_endpoints) {
            endpoint.pending.Reset();
            sockets.push_back(ConnectTo(endpoint.socketPath));
        }
        const auto deadline = std::chrono::steady_clock::now() + kIdentityTimeout;
        std::vector<HidInterfaceInfo> listed;
        for (std::size_t i = 0; i < m_endpoints.size(); ++i) {
            HidInterfaceInfo info;
            if (ReadIdentity(sockets[i], m_endpoints[i], deadline, info)) {
                // Kept for the Open that usually follows, so the emulator
                // sees one connection per search.
                m_endpoints[i].pending = std::move(sockets[i]);
                listed.push_back(std::move(info));
            }
        }
        return listed;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        const auto endpoint = std::ranges::find(m_endpoints, path, &Endpoint::interfacePath);
        if (endpoint == m_endpoints.end()) {
            return nullptr;
        }
        Socket socket = std::move(endpoint->pending);
        if (!socket.valid()) {
            socket = ConnectTo(endpoint->socketPath);
            HidInterfaceInfo info;
            if (!ReadIdentity(socket, *endpoint,
                              std::chrono::steady_clock::now() + kIdentityTimeout, info)) {
                return nullptr;
            }
        }
        return std::make_unique<SocketConnection>(std::move(socket));
    }

    std::unique_ptr<HidConnection> TakeOpened(const std::string& path) override {
        const auto endpoint = std::ranges::find(m_endpoints, path, &Endpoint::interfacePath);
        if (endpoint == m_endpoints.end() || !endpoint->pending.valid()) {
            return nullptr;
        }
        return std::make_unique<SocketConnection>(std::move(endpoint->pending));
    }

private:
    std::vector<Endpoint> m_endpoints;
};

}  // namespace

std::unique_ptr<HidTransport> MakeSocketTransport(const std::string& socketPath) {
    return std::make_unique<SocketTransport>(std::vector<std::string>{socketPath});
}

std::unique_ptr<HidTransport> MakeSocketTransport(const std::vector<std::string>& socketPaths) {
    return std::make_unique<SocketTransport>(socketPaths);
}

}  // namespace lumora
