#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "device/transport.h"

namespace lumora {

// Decides whether an interface is listed.
using InterfaceFilter = std::function<bool(const HidInterfaceInfo&)>;

// Reaches the keyboards of several transports as one (real keyboards beside
// emulators' sockets), listing only the interfaces that keep accepts (all
// without it). Each interface opens through the part that listed it.
std::unique_ptr<HidTransport> MakeCombinedTransport(
    std::vector<std::unique_ptr<HidTransport>> parts, InterfaceFilter keep = {});

}  // namespace lumora
