#pragma once

#include <string>
#include <string_view>

namespace lumora {

// A settings file keeps each value on one line: a line break would cut the
// value, and the rest would read back as a line of its own. A value that
// holds no control character reads back as it was written.

// True when text holds no line break nor other control character.
bool IsOneLine(std::string_view text);

// text with every control character, line breaks above all, as a space.
std::string FlattenToOneLine(std::string_view text);

}  // namespace lumora
