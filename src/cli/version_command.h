#pragma once

#include <ostream>

#include "device/device_link.h"

namespace lumora {

// How often `version` polls for the keyboard to report ready (100 ms apart)
// before it gives up.
inline constexpr int kReadyPolls = 100;

// On an open, handshaken link: waits until the keyboard reports ready, reads
// its two version reports and prints the version message. False, with one
// sentence on err, when the keyboard never reports ready or does not answer
// the version request.
bool RunVersion(DeviceLink& link, std::ostream& out, std::ostream& err);

}  // namespace lumora
