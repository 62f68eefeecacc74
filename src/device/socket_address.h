#pragma once

// The system's socket address types: Winsock's on Windows, the C library's on
// Linux. Only the two halves of the stream socket include this.
#ifdef _WIN32
#include <winsock2.h>

#include <afunix.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#endif

#include "device/emulator_address.h"

namespace lumora {

// A socket's address, local or loopback TCP.
struct SocketAddress {
    int family = AF_UNIX;
    sockaddr_storage storage{};
    int size = 0;
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// False when a local socket's path is empty or too long.
bool AddressOf(const EmulatorAddress& address, SocketAddress& result);

}  // namespace lumora
