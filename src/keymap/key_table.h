#pragma once

#include <cstdint>

#include "resources/ids/keyboard_picture_ids.h"

namespace lumora {

// The keyboard's 112 key positions. A key index is 0 to 111; the key's button
// in the keyboard picture has id kFirstKeyButtonId + key index.
inline constexpr int kKeyCount = 112;
using keyboard_picture_ids::kFirstKeyButtonId;

// Panels of the touch surface.
inline constexpr std::uint8_t kMainPanel = 1;
inline constexpr std::uint8_t kSidePanel = 2;

// One key position: its usage on the HID Keyboard/Keypad page (or the
// keyboard's own function marker 0xB1 to 0xBE, or 0xFF for the placeholder key
// 111), its panel, its default touch zone in the panel's touch coordinates and
// its button in the keyboard picture.
struct KeyRow {
    std::uint8_t usage;
    std::uint8_t panel;
    std::uint16_t left;
    std::uint16_t top;
    std::uint16_t right;
    std::uint16_t bottom;
    std::uint16_t buttonId = 0;
};

// nullptr outside 0 to 111.
const KeyRow* KeyRowByIndex(int keyIndex);

// nullptr for an id that is not a key button.
const KeyRow* KeyRowByButton(int buttonId);

// Keys whose usage marks one of the keyboard's own functions report the
// function number (usage - 0xB0, 1 to 14) instead of a usage.
bool IsSpecialUsage(std::uint8_t usage);
std::uint8_t DefaultKeyCode(std::uint8_t usage);

// Whether a key can carry an assignment: not one of the keyboard's own
// function keys (the picture disables them) nor the placeholder key 111.
bool IsAssignableKey(int keyIndex);

// How many keys of the table are special: 8.
int SpecialKeyCount();

}  // namespace lumora
