#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "device/report_frame.h"

namespace lumora {

// What a keyboard's name may be, wherever it comes from (a rename, the name
// inside a layout image, a profile): printable characters only (no control
// character, no NUL, well-formed UTF-8) and at most 16 bytes, since the
// keyboard keeps 16 and a name cut there would lose characters silently. An
// empty name passes: where one is refused, the caller says so.
struct DeviceNameCheck {
    enum class Problem { None, TooManyCharacters, TooManyBytes, Unprintable };
    Problem problem = Problem::None;
    std::size_t bytes = 0;
    int position = 0;  // Unprintable: 1-based position of the first such character
};

DeviceNameCheck CheckDeviceName(std::string_view utf8);

// The problem as one sentence; empty for none.
std::string DeviceNameRefusal(const DeviceNameCheck& check);

// A name that passed the check as the keyboard receives it, zero-padded.
DeviceName DeviceNameBytes(std::string_view checkedName);

}  // namespace lumora
