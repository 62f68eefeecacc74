#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace lumora {

// The mark of the keyboard focus on everything the program paints itself: a
// bright yellow ring, which stands out on the black editor pages and around the
// keys and differs from the kind colours, the teal and the grey faces, lined
// inside with black so that it also shows against a light face.
inline const QColor kFocusMarkColour{255, 212, 0};
inline constexpr int kFocusMarkWidth = 3;

// The ring kFocusMarkWidth pixels wide along the inside of rect, and its black line.
void DrawFocusMark(QPainter& painter, const QRect& rect);

}  // namespace lumora
