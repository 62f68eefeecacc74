#pragma once

#include <cstdint>
#include <optional>

namespace lumora {

// The scan value (editor_key_table.h, without the Alt mark) of the physical
// key that a key event's native scan code names, as the windowing system
// reports it: the X keycode (the evdev code plus 8) on Linux, the set-1 scan
// code with the extended bit (bit 8) on Windows. None when the code names no
// key, as for a synthesized event.
std::optional<std::uint16_t> ScanValueOfNativeScanCode(std::uint32_t nativeScanCode);

}  // namespace lumora
