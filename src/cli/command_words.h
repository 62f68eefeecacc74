#pragma once

#include <charconv>
#include <string>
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

// A text that fits one line of app.ini: no line break or other control character.
bool IsOneLine(std::string_view text);

// The key's legend in the USA layout with its line breaks as spaces, as
// command words and profiles name keys ("Prt Sc Sys Rq").
std::string UsaKeyLegend(int keyIndex);

}  // namespace lumora
