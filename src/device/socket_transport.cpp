#include "device/socket_transport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "device/emulator_address.h"
#include "device/interruptible_wait.h"
#include "device/stream_socket.h"

namespace lumora {

namespace {

// How long the emulator may take to send its identity after the connection.
constexpr std::chrono::milliseconds kIdentityTimeout{1000};

// Reads until buffer is full. Ok, Timeout when nothing more arrives within
// the time-out, Gone when the peer closed, Failed on an error, Interrupted
// when the wait was interrupted.
IoResult ReadFull(StreamSocket& socket, std::span<std::uint8_t> buffer, std::size_t& have,
                  std::chrono::milliseconds timeout, InterruptibleWait& wait) {
    while (have < buffer.size()) {
        switch (wait.WaitReadable(socket.handle(), timeout)) {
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
        std::size_t got = 0;
        switch (socket.Receive(buffer.subspan(have), got)) {
            case StreamSocket::Io::Ok:
                have += got;
                break;
            case StreamSocket::Io::Again:
                break;
            case StreamSocket::Io::Gone:
                return IoResult::Gone;
            case StreamSocket::Io::Failed:
                return IoResult::Failed;
        }
    }
    return IoResult::Ok;
}

class SocketConnection : public HidConnection {
public:
    explicit SocketConnection(StreamSocket socket) : m_socket(std::move(socket)) {}

    IoResult Write(const Report& report) override {
        std::span<const std::uint8_t> left(report);
        while (!left.empty()) {
            std::size_t sent = 0;
            std::string error;
            const StreamSocket::Io outcome = m_socket.Send(left, sent, error);
            switch (outcome) {
                case StreamSocket::Io::Ok:
                    left = left.subspan(sent);
                    break;
                case StreamSocket::Io::Again:
                    break;
                case StreamSocket::Io::Gone:
                case StreamSocket::Io::Failed: {
                    std::lock_guard lock(m_errorMutex);
                    m_writeError = error;
                    return outcome == StreamSocket::Io::Gone ? IoResult::Gone : IoResult::Failed;
                }
            }
        }
        return IoResult::Ok;
    }

    // A frame cut short by the time-out is kept and completed by the next
    // read, so the frames stay aligned.
    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        IoResult result = ReadFull(m_socket, m_partial, m_have, timeout, m_wait);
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
    StreamSocket m_socket;
    InterruptibleWait m_wait;
    Report m_partial{};
    std::size_t m_have = 0;
    mutable std::mutex m_errorMutex;
    std::string m_writeError;
};

// One emulator's socket and the connection a search left for the next Open.
struct Endpoint {
    std::string socketPath;  // or "tcp:127.0.0.1:PORT"
    std::string interfacePath;
    StreamSocket pending;
};

// A TCP emulator's interface path is its address; a local socket's is its
// path after the prefix.
std::string InterfacePathOf(const std::string& socketPath) {
    return socketPath.starts_with(kTcpPrefix) ? socketPath
                                              : std::string(kSocketPrefix) + socketPath;
}

// The serial number: the local socket's file name, or a TCP emulator's port.
std::string SerialNumberOf(const std::string& socketPath) {
    if (socketPath.starts_with(kTcpPrefix)) {
        return socketPath.substr(socketPath.rfind(':') + 1);
    }
    return std::filesystem::path(socketPath).filename().string();
}

// Connects to the emulator at socketPath; invalid when nobody listens there
// or the address is refused.
StreamSocket ConnectTo(const std::string& socketPath) {
    EmulatorAddress address;
    std::string error;
    if (!ParseEmulatorAddress(socketPath, address, error)) {
        return StreamSocket();
    }
    return ConnectStream(address);
}

// Reads the emulator's identity, waiting until deadline, into info; false
// when it does not come.
bool ReadIdentity(StreamSocket& socket, const Endpoint& endpoint,
                  std::chrono::steady_clock::time_point deadline, HidInterfaceInfo& info) {
    std::array<std::uint8_t, 6> identity{};
    std::size_t have = 0;
    InterruptibleWait wait;
    const auto left = std::max(std::chrono::milliseconds(0),
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   deadline - std::chrono::steady_clock::now()));
    if (!socket.valid() || ReadFull(socket, identity, have, left, wait) != IoResult::Ok) {
        return false;
    }
    info.path = endpoint.interfacePath;
    info.serialNumber = SerialNumberOf(endpoint.socketPath);
    info.vendorId = static_cast<std::uint16_t>(identity[0] | identity[1] << 8);
    info.productId = static_cast<std::uint16_t>(identity[2] | identity[3] << 8);
    info.version = static_cast<std::uint16_t>(identity[4] | identity[5] << 8);
    return true;
}

class SocketTransport : public HidTransport {
public:
    explicit SocketTransport(const std::vector<std::string>& socketPaths) {
        for (const std::string& socketPath : socketPaths) {
            m_endpoints.push_back({socketPath, InterfacePathOf(socketPath), StreamSocket()});
        }
    }

    // Every emulator is connected to before any identity is awaited, so that
    // they all answer at once.
    std::vector<HidInterfaceInfo> Enumerate() override {
        std::vector<StreamSocket> sockets;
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
        StreamSocket socket = std::move(endpoint->pending);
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

bool IsEmulatorPath(std::string_view path) {
    return path.starts_with(kSocketPrefix) || path.starts_with(kTcpPrefix);
}

std::unique_ptr<HidTransport> MakeSocketTransport(const std::string& socketPath) {
    return std::make_unique<SocketTransport>(std::vector<std::string>{socketPath});
}

std::unique_ptr<HidTransport> MakeSocketTransport(const std::vector<std::string>& socketPaths) {
    return std::make_unique<SocketTransport>(socketPaths);
}

}  // namespace lumora
