#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// The narrow ("ANSI") text of the program is UTF-8. Returns the longest prefix
// of text that fits in maxBytes bytes without splitting a character.
std::string CutToBytes(std::string_view text, std::size_t maxBytes);

}  // namespace lumora
