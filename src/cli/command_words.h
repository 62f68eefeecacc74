#pragma once

#include <charconv>
#include <string_view>

namespace lumora {

// The number that the whole word spells; false for anything else, so that
// "12ms" or "" never pass as a number.
template <class Number>
bool ParseWholeNumber(std::string_view word, Number& number) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    return !word.empty() && error == std::errc() && stop == end;
}

}  // namespace lumora
