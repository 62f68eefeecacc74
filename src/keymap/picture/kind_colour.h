#pragma once

#include <QColor>

#include <cstdint>

namespace lumora {

// The colour that tells what a key carries, in the keyboard picture's legends and
// the editors' tab captions: red for a media function, green for a shortcut, cyan
// for a custom text, black for anything else (a file can hold any kind).
QColor KindColour(std::uint32_t kind);

}  // namespace lumora
