#pragma once

#include <chrono>
#include <ostream>

#include "device/device_link.h"

namespace lumora {

// How long `version` polls for the keyboard to report ready before it gives up.
inline constexpr std::chrono::seconds kReadyLimit{10};

// On an open, handshaken link: polls the status until the keyboard is ready
// (reopening and handshaking again when an exchange fails), reads its two
// version reports and prints the version message. False, with one sentence on
// err, when the keyboard never reports ready.
bool RunVersion(DeviceLink& link, std::ostream& out, std::ostream& err);

}  // namespace lumora
