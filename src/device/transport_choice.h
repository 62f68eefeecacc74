#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// What a --device argument names: "unix:PATH" an emulator listening on the
// local socket PATH, "tcp:127.0.0.1:PORT" one on that loopback port; any other
// text the path of one hidraw interface.
struct DeviceArgument {
    bool socket = false;
    std::string path;  // the socket's, the whole TCP address, or the hidraw interface's
};

DeviceArgument ParseDeviceArgument(std::string_view device);

// The transport that a --device argument asks for: the emulator's socket, or
// hidapi with the link's search restricted to the hidraw interface; empty
// means the first keyboard that hidapi finds.
struct TransportChoice {
    std::unique_ptr<HidTransport> transport;
    std::string pathFilter;
};

TransportChoice ChooseTransport(std::string_view device);

}  // namespace lumora
