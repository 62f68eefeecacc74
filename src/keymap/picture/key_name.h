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
QString KeyAccessibleName(const QString& legend, std::uint32_t kind, bool assignable,
                          const QString& content);

}  // namespace lumora
