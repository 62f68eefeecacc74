#include "platform/one_line_value.h"

#include <algorithm>

namespace lumora {

namespace {

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20;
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

}  // namespace lumora
