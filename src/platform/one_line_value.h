#pragma once

#include <cstddef>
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

// The most characters of a user's input that a message quotes.
inline constexpr std::size_t kExcerptCharacters = 80;

// What a message quotes of a user's input (UTF-8): flattened to one line and
// cut to its first 80 characters with an ellipsis, so that a refusal stays
// one readable line whatever was given.
std::string InputExcerpt(std::string_view text);

}  // namespace lumora
