#pragma once

#include <cstddef>
#include <string_view>

#include "keymap/layout_config.h"
#include "resources/ids/message_ids.h"

namespace lumora {

// The message of a text with a character that cannot be typed (too many characters
// comes with the image: layout_config.h).
inline constexpr int kErrorCharacterMessage = kMessageErrorCharacter;

// The most payload bytes all keys together may carry, so that the assignment
// table and payloads fit into the layout image.
inline constexpr std::size_t kPayloadTotalLimit = 2048;

// The payload lengths of every key but one: what a new payload for that key
// adds to, since its old payload is replaced.
std::size_t OtherKeysPayloadTotal(int keyIndex);

struct CustomTextResult {
    bool assigned = false;
    int message = 0;   // when refused: 423 or 424; 0 when there was no key to assign to
    int position = 0;  // with 424: the 1-based position of the first unprintable character
};

// Checks a text (UTF-8) and assigns its key strokes to a key: record
// {AssignCustomText, row, 0}, payload the strokes. Refused, with nothing
// changed, when a character lies outside 32 to 126 (424), the strokes exceed
// 63 bytes (423) or all keys' payloads would exceed 2048 bytes (423); the
// key's old payload does not count. An empty text is assigned with length 0.
CustomTextResult AssignCustomTextRow(int keyIndex, int row, std::string_view text);

}  // namespace lumora
