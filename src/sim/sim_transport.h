#pragma once

#include <memory>

#include "device/transport.h"
#include "sim/sim_keyboard.h"

namespace lumora {

// The path under which the in-process simulated keyboard is listed.
inline constexpr char kSimInterfacePath[] = "sim:0";

// A transport that reaches one simulated keyboard in this process. It lists the
// keyboard while it is plugged, with the USB attributes of its options; each
// opened connection is a SimSession.
std::unique_ptr<HidTransport> MakeSimulatedTransport(std::shared_ptr<SimKeyboard> keyboard);

}  // namespace lumora
