#include "app/local_socket.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

namespace lumora {
namespace {

// Safety net only: a listening process's system takes the connection and the
// message at once, even while that process is busy.
constexpr timeval kSendTimeout{5, 0};

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

const sockaddr* AsSockaddr(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

}  // namespace

UniqueFd ListenAt(const std::string& path) {
    sockaddr_un address;
    if (!MakeAddress(path, address)) {
        return {};
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid() || ::bind(fd.get(), AsSockaddr(address), sizeof(address)) != 0 ||
        ::listen(fd.get(), SOMAXCONN) != 0) {
        return {};
    }
    return fd;
}

bool SendTo(const std::string& path, std::string_view message) {
    sockaddr_un address;
    if (!MakeAddress(path, address)) {
        return false;
    }
    const UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid() ||
        ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof(kSendTimeout)) != 0 ||
        ::connect(fd.get(), AsSockaddr(address), sizeof(address)) != 0) {
        return false;
    }
    while (!message.empty()) {
        const ssize_t sent = ::send(fd.get(), message.data(), message.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        message.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace lumora
