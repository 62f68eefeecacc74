#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/transport.h"
#include "sim/sim_keyboard.h"

namespace lumora {

// The path under which the in-process simulated keyboard is listed; the
// keyboards of a set follow as "sim:1", "sim:2", ...
inline constexpr char kSimInterfacePath[] = "sim:0";
std::string SimInterfacePath(std::size_t index);

// A transport that reaches one simulated keyboard in this process. It lists the
// keyboard while it is plugged, with the USB attributes of its options; each
// opened connection is a SimSession.
std::unique_ptr<HidTransport> MakeSimulatedTransport(std::shared_ptr<SimKeyboard> keyboard);
// The same for several keyboards, each listed under SimInterfacePath(index).
std::unique_ptr<HidTransport> MakeSimulatedTransport(
    std::vector<std::shared_ptr<SimKeyboard>> keyboards);

// One keyboard for each options, each with its own state, and with the
// serial numbers SIM0001, SIM0002, ... in order.
std::vector<std::shared_ptr<SimKeyboard>> MakeSimulatedKeyboards(std::vector<SimOptions> options);

}  // namespace lumora
