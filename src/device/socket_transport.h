#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/transport.h"

namespace lumora {

// The prefix of a device argument that names an emulator's local socket.
inline constexpr std::string_view kSocketPrefix = "unix:";

// Whether an interface path names an emulator: "unix:PATH" or "tcp:127.0.0.1:PORT".
bool IsEmulatorPath(std::string_view path);

// An external keyboard emulator on a local (unix) socket, or on a loopback TCP
// port when socketPath is "tcp:127.0.0.1:PORT". On connecting, the emulator
// sends its vendor id, product id and version number, each 16-bit
// little-endian; after that every report is one 17-byte frame in either
// direction. The emulator closing the socket is an unplug. The one interface
// it offers has the path "unix:" followed by the socket path and the socket's
// file name as its serial number; on TCP, the address as its path and the
// port as its serial number.
std::unique_ptr<HidTransport> MakeSocketTransport(const std::string& socketPath);

// Several emulators, listed in the order given. A search connects to every
// socket before it waits for any identity, so it takes as long as the slowest
// emulator rather than all of them one after another.
std::unique_ptr<HidTransport> MakeSocketTransport(const std::vector<std::string>& socketPaths);

}  // namespace lumora
