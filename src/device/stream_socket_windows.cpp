// winsock2.h comes first: the others build on it.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include "device/socket_address.h"
#include "device/stream_socket.h"
#include "device/winsock_startup.h"

namespace lumora {

namespace {

constexpr DWORD kSendTimeoutMs = 1000;

SOCKET Socket(const StreamSocket& socket) {
    return static_cast<SOCKET>(socket.handle());
}

StreamSocket Adopt(SOCKET socket) {
    return socket == INVALID_SOCKET ? StreamSocket()
                                    : StreamSocket(static_cast<WaitableHandle>(socket));
}

// Frames are small and answered one by one: each goes out at once.
void SendAtOnce(const StreamSocket& socket, int family) {
    if (family == AF_INET) {
        const BOOL on = TRUE;
        setsockopt(Socket(socket), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                   sizeof(on));
    }
}

std::string ErrorText(int code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string sentence = length > 0 ? std::string(text, length) : "";
    LocalFree(text);
    while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r' ||
                                 sentence.back() == '.' || sentence.back() == ' ')) {
        sentence.pop_back();
    }
    return sentence.empty() ? "Winsock error " + std::to_string(code) : sentence;
}

bool IsGone(int code) {
    return code == WSAECONNRESET || code == WSAECONNABORTED || code == WSAESHUTDOWN;
}

// A stale local socket file is removed; any other file is left and refused.
bool ClearSocketFile(const std::string& path, std::string& error) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        error = path + " exists and is not a socket";
        return false;
    }
    DeleteFileA(path.c_str());
    return true;
}

}  // namespace

void StreamSocket::Reset() {
    if (m_handle >= 0) {
        closesocket(Socket(*this));
    }
    m_handle = -1;
}

StreamSocket::Io StreamSocket::Receive(std::span<std::uint8_t> buffer, std::size_t& got) {
    const int received = recv(Socket(*this), reinterpret_cast<char*>(buffer.data()),
                              static_cast<int>(buffer.size()), 0);
    if (received == 0) {
        return Io::Gone;
    }
    if (received == SOCKET_ERROR) {
        const int code = WSAGetLastError();
        if (code == WSAEINTR || code == WSAEWOULDBLOCK) {
            return Io::Again;
        }
        return IsGone(code) ? Io::Gone : Io::Failed;
    }
    got = static_cast<std::size_t>(received);
    return Io::Ok;
}

StreamSocket::Io StreamSocket::Send(std::span<const std::uint8_t> data, std::size_t& sent,
                                    std::string& error) {
    const int done = send(Socket(*this), reinterpret_cast<const char*>(data.data()),
                          static_cast<int>(data.size()), 0);
    if (done == SOCKET_ERROR) {
        const int code = WSAGetLastError();
        if (code == WSAEINTR) {
            return Io::Again;
        }
        error = ErrorText(code);
        return IsGone(code) ? Io::Gone : Io::Failed;
    }
    sent = static_cast<std::size_t>(done);
    return Io::Ok;
}

void StreamSocket::ShutDown() {
    shutdown(Socket(*this), SD_BOTH);
}

StreamSocket ConnectStream(const EmulatorAddress& address) {
    SocketAddress target;
    if (!WinsockStarted() || !AddressOf(address, target)) {
        return StreamSocket();
    }
    StreamSocket socket = Adopt(::socket(target.family, SOCK_STREAM, 0));
    if (!socket.valid() || connect(Socket(socket), target.get(), target.size) != 0) {
        return StreamSocket();
    }
    setsockopt(Socket(socket), SOL_SOCKET, SO_SNDTIMEO,
               reinterpret_cast<const char*>(&kSendTimeoutMs), sizeof(kSendTimeoutMs));
    SendAtOnce(socket, target.family);
    return socket;
}

bool ListenStream(EmulatorAddress& address, StreamSocket& listener, std::string& error) {
    SocketAddress own;
    if (!AddressOf(address, own)) {
        error = "the socket path is empty or too long";
        return false;
    }
    if (!WinsockStarted()) {
        error = "Winsock cannot start";
        return false;
    }
    if (!address.tcp && !ClearSocketFile(address.path, error)) {
        return false;
    }
    StreamSocket socket = Adopt(::socket(own.family, SOCK_STREAM, 0));
    if (!socket.valid()) {
        error = ErrorText(WSAGetLastError());
        return false;
    }
    if (address.tcp) {
        // No other program may take the port while this one listens on it.
        const BOOL on = TRUE;
        setsockopt(Socket(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                   reinterpret_cast<const char*>(&on), sizeof(on));
    }
    if (bind(Socket(socket), own.get(), own.size) != 0 || listen(Socket(socket), 4) != 0) {
        error = ErrorText(WSAGetLastError());
        return false;
    }
    if (address.tcp) {
        sockaddr_in bound{};
        int size = sizeof(bound);
        if (getsockname(Socket(socket), reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
            error = ErrorText(WSAGetLastError());
            return false;
        }
        address.port = ntohs(bound.sin_port);
    }
    listener = std::move(socket);
    return true;
}

StreamSocket AcceptStream(const StreamSocket& listener, bool& retry) {
    StreamSocket client = Adopt(accept(Socket(listener), nullptr, nullptr));
    const int code = client.valid() ? 0 : WSAGetLastError();
    retry = code == WSAEINTR || code == WSAECONNRESET || code == WSAEWOULDBLOCK;
    sockaddr_storage peer{};
    int size = sizeof(peer);
    if (client.valid() &&
        getsockname(Socket(client), reinterpret_cast<sockaddr*>(&peer), &size) == 0) {
        SendAtOnce(client, peer.ss_family);
    }
    return client;
}

}  // namespace lumora
