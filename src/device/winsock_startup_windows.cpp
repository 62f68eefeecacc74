#include <winsock2.h>

#include "device/winsock_startup.h"

namespace lumora {

bool WinsockStarted() {
    // Never cleaned up: sockets may live until the program ends.
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

}  // namespace lumora
