#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

// The prefix of an emulator's address on a loopback TCP port.
inline constexpr std::string_view kTcpPrefix = "tcp:";

// Where a keyboard emulator listens: a local (unix) socket, or a TCP port on
// the loopback address. The emulator asks nobody who they are, so it is never
// offered beyond this computer.
struct EmulatorAddress {
    bool tcp = false;
    std::string path;        // the local socket's
    std::uint16_t port = 0;  // the TCP port; 0 lets a listener pick one
};

// Reads "tcp:127.0.0.1:PORT"; any other text is a local socket's path. False
// with the reason in error for a TCP address on another host or with a bad port.
bool ParseEmulatorAddress(std::string_view text, EmulatorAddress& address, std::string& error);

// "tcp:127.0.0.1:PORT", or the local socket's path.
std::string EmulatorAddressText(const EmulatorAddress& address);

}  // namespace lumora
