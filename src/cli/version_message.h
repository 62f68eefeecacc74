#pragma once

#include <string>

#include "device/transport.h"

namespace lumora {

// The firmware version message from the keyboard's two version reports:
// "Firmware Version:" then a "Bluetooth-" and a "Mainboard-" line that end in
// the modules' 16-digit identity texts, or "Firmware Version:Unknown" when the
// keyboard reports no identity.
std::string VersionMessage(const Report& first, const Report& second);

}  // namespace lumora
