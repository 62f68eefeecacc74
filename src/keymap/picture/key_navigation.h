#pragma once

#include <QRect>

#include <span>

namespace lumora {

// A move of the keyboard focus inside the keyboard picture.
enum class KeyMove {
    Left,
    Right,
    Up,
    Down,
    RowStart,  // Home
    RowEnd,    // End
};

// The key a move from keys[from] reaches, by the keys' places in the picture: the
// nearest key on that side, a key straight on counting more than one off to the
// side; for RowStart and RowEnd the outermost key whose middle lies within the
// height of keys[from]. -1 when there is none.
int KeyReached(std::span<const QRect> keys, int from, KeyMove move);

}  // namespace lumora
