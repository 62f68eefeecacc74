#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// The narrow ("ANSI") text of the program is UTF-8. Returns the longest prefix
// of text that fits in maxBytes bytes without splitting a character.
std::string CutToBytes(std::string_view text, std::size_t maxBytes);

}  // namespace lumora

namespace lumora {

// Conversions between UTF-8 and UTF-16 little-endian byte streams (as found in
// files that begin with the UTF-16LE byte-order mark). Malformed input becomes
// U+FFFD; nothing is dropped silently.
std::string Utf16LeToUtf8(std::string_view utf16le);
std::string Utf8ToUtf16Le(std::string_view utf8);

}  // namespace lumora
