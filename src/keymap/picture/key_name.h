#pragma once

#include <QString>

#include <cstdint>

namespace lumora {

// What assistive technology calls a key of the keyboard picture, in the user's
// language: its legend (lines joined by blanks), then what it carries ("F5, shortcut
// Ctrl+Alt+T", "A, custom text Hi!", "F1, media Mute", "F2, not assigned"); a key
// that cannot be assigned is "Fn, not assignable". kind is an AssignKind (any other
// value counts as none); content is what the assignment holds, in words, and may be
// empty.
// The legend of the key with index keyIndex (0 to 111) as it is spoken: a digit,
// point or operator of the numeric keypad as "keypad 1", the arrows and the English
// words printed on the keys every keyboard has (Shift, Enter, Tab, Backspace, Space,
// Caps) in the user's language; any other legend as the layout prints it.
QString SpokenKeyLegend(const QString& legend, int keyIndex);

QString KeyAccessibleName(const QString& legend, std::uint32_t kind, bool assignable,
                          const QString& content);

}  // namespace lumora
