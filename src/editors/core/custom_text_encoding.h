#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// A text as the key strokes the keyboard types on a US layout: one usage per
// character typed without Shift, and for a character typed with Shift the
// three bytes E1 (left Shift), the usage of its key, FF (end of the stroke).
struct CustomTextStrokes {
    std::vector<std::uint8_t> bytes;  // empty when a character cannot be typed
    int unprintablePosition = 0;      // 1-based position of the first character
                                      // outside 32 to 126, 0 when there is none
};

// text is UTF-8. Only printable ASCII can be typed.
CustomTextStrokes EncodeCustomText(std::string_view text);

// The text whose key strokes the bytes are, so that a key keeps its text
// when no row of the table holds it any more; none when the bytes are not
// the strokes of any text.
std::optional<std::string> DecodeCustomText(std::span<const std::uint8_t> bytes);

}  // namespace lumora
