#include "editors/core/shortcut_hex.h"

namespace lumora {
namespace {

constexpr std::string_view kLowerDigits = "0123456789abcdef";

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string HexSequenceText(std::span<const std::uint8_t> sequence) {
    std::string text;
    text.reserve(sequence.size() * 2);
    for (std::uint8_t byte : sequence) {
        text += kLowerDigits[byte >> 4];
        text += kLowerDigits[byte & 0x0F];
    }
    return text;
}

std::vector<std::uint8_t> ParseHexSequence(std::string_view text, std::size_t maxBytes) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 1 < text.size() && bytes.size() < maxBytes; at += 2) {
        const int high = HexDigitValue(text[at]);
        const int low = HexDigitValue(text[at + 1]);
        if (high < 0 || low < 0) {
            break;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

}  // namespace lumora
