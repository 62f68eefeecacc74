#pragma once

#include <string>

namespace lumora {

// The HID stack this process talks to keyboards through, with its version, as
// one "name: version" line: "hidapi: 0.13.1" on Linux, "hid.dll: 10.0.19041.1"
// on Windows.
std::string HidStackVersion();

}  // namespace lumora
