#pragma once

// The keyboard picture ("Layout"): its template and the one button per key.
namespace lumora::keyboard_picture_ids {

inline constexpr int kTemplate = 143;

// The key with index 0; the key with index i (0 to 111) has button kFirstKeyButtonId + i.
inline constexpr int kFirstKeyButtonId = 1425;

constexpr int KeyButton(int keyIndex) {
    return kFirstKeyButtonId + keyIndex;
}

inline constexpr int kLastClickableKeyButton = KeyButton(110);
inline constexpr int kPlaceholderKeyButton = KeyButton(111);  // hidden, never shown
inline constexpr int kLeftShiftButton = KeyButton(54);
inline constexpr int kKey55Button = KeyButton(55);  // between left Shift and Z
inline constexpr int kKeyZButton = KeyButton(56);

}  // namespace lumora::keyboard_picture_ids
