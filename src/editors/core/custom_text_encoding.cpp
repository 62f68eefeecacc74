#include "editors/core/custom_text_encoding.h"

#include <algorithm>
#include <array>

namespace lumora {
namespace {

// The 95 printable characters: the 48 typed without Shift, then the 47 typed
// with Shift, each with the key of the character 48 places before it.
constexpr std::string_view kCharacters =
    "abcdefghijklmnopqrstuvwxyz`1234567890-=[]\\;',./ "
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()_+{}|:\"<>?";
constexpr std::size_t kShiftedStart = 48;
static_assert(kCharacters.size() == 95);

// The HID usage of the key of each of the first 48 characters.
constexpr std::array<std::uint8_t, kShiftedStart> kKeyUsages = {
    // clang-format off
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,  // a-m
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,  // n-z
    0x35,                                                                          // `
    0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,                    // 1-9, 0
    0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x33, 0x34, 0x36, 0x37, 0x38,                    // - = [ ] \ ; ' , . /
    0x2C,                                                                          // space
    // clang-format on
};

constexpr std::uint8_t kLeftShiftUsage = 0xE1;
constexpr std::uint8_t kStrokeEnd = 0xFF;

// The position of usage among the keys of characters: count of them typed
// with Shift (47: space has none) or without (48); npos when it is no such key.
std::size_t KeyOfUsage(std::uint8_t usage, std::size_t count) {
    const auto keys = std::span(kKeyUsages).first(count);
    const auto found = std::ranges::find(keys, usage);
    return found != keys.end() ? static_cast<std::size_t>(found - keys.begin())
                               : std::string_view::npos;
}

}  // namespace

CustomTextStrokes EncodeCustomText(std::string_view text) {
    CustomTextStrokes strokes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t index = kCharacters.find(text[at]);
        if (index == std::string_view::npos) {
            // Every character before this one is ASCII, one byte each, so the
            // byte offset is the character position.
            return {{}, static_cast<int>(at) + 1};
        }
        if (index < kShiftedStart) {
            strokes.bytes.push_back(kKeyUsages[index]);
        } else {
            strokes.bytes.insert(strokes.bytes.end(),
                                 {kLeftShiftUsage, kKeyUsages[index - kShiftedStart], kStrokeEnd});
        }
    }
    return strokes;
}

std::optional<std::string> DecodeCustomText(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const bool shifted = bytes[at] == kLeftShiftUsage;
        if (shifted && (at + 2 >= bytes.size() || bytes[at + 2] != kStrokeEnd)) {
            return std::nullopt;
        }
        const std::size_t key = shifted
                                    ? KeyOfUsage(bytes[++at], kCharacters.size() - kShiftedStart)
                                    : KeyOfUsage(bytes[at], kShiftedStart);
        if (key == std::string_view::npos) {
            return std::nullopt;
        }
        text += kCharacters[shifted ? kShiftedStart + key : key];
        at += shifted ? 1 : 0;  // past the stroke's end
    }
    return text;
}

}  // namespace lumora
