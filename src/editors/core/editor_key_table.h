#pragma once

#include <cstdint>

namespace lumora {

// A scan value names a released PC key the way the shortcut editor looks it
// up: its set-1 scan code, plus 0x100 for an extended key, plus 0x2000 when
// Alt is still held as the key is released (which no key of the table has).
inline constexpr std::uint16_t kExtendedKey = 0x100;
inline constexpr std::uint16_t kAltStillHeld = 0x2000;

// The key index whose scan value this is, the lowest if several; -1 for
// none. 0 finds nothing: the keys that have no PC key (Fn, the keyboard's own
// function keys, the placeholder) are not looked up.
int EditorKeyIndexOfScanValue(std::uint16_t scanValue);

}  // namespace lumora
