#include "platform/one_line_value.h"

#include <algorithm>

namespace lumora {

namespace {

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20;
}

// A UTF-8 byte that continues a character rather than starting one.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool IsOneLine(std::string_view text) {
    return std::ranges::none_of(text, IsControl);
}

std::string FlattenToOneLine(std::string_view text) {
    std::string line(text);
    std::ranges::replace_if(line, IsControl, ' ');
    return line;
}

std::string InputExcerpt(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!IsContinuation(text[at]) && ++characters > kExcerptCharacters) {
            return FlattenToOneLine(text.substr(0, at)) + "\xE2\x80\xA6";  // …
        }
    }
    return FlattenToOneLine(text);
}

}  // namespace lumora
