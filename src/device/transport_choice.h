#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// The transport that a --device argument asks for: "unix:PATH" reaches an
// emulator on that socket; any other text is the path of one hidraw
// interface, which the link then restricts its search to; empty means the
// first keyboard that hidapi finds.
struct TransportChoice {
    std::unique_ptr<HidTransport> transport;
    std::string pathFilter;
};

TransportChoice ChooseTransport(std::string_view device);

}  // namespace lumora
