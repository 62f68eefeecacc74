#include "device/socket_address.h"

#include <cstring>

namespace lumora {

bool AddressOf(const EmulatorAddress& address, SocketAddress& result) {
    if (address.tcp) {
        auto& inet = reinterpret_cast<sockaddr_in&>(result.storage);
        inet.sin_family = AF_INET;
        inet.sin_port = htons(address.port);
        inet.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        result.family = AF_INET;
        result.size = sizeof(inet);
        return true;
    }
    auto& local = reinterpret_cast<sockaddr_un&>(result.storage);
    local.sun_family = AF_UNIX;
    if (address.path.empty() || address.path.size() >= sizeof(local.sun_path)) {
        return false;
    }
    std::memcpy(local.sun_path, address.path.c_str(), address.path.size() + 1);
    result.size = sizeof(local);
    return true;
}

}  // namespace lumora
