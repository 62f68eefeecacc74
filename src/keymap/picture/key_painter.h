#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class QPainter;
class QSize;

namespace lumora {

// How a key of the keyboard picture shows; the first that applies wins.
enum class KeyState {
    Pressed,   // held down by the mouse or the space bar
    Disabled,  // a special key, which cannot be assigned
    Selected,  // the key last picked (g_selectedKeyId)
    Normal,
};

// Paints one key into the rectangle (0, 0) to size: black behind a rounded gradient
// of the state's colour; on it, except on a disabled key, a flat plate (LegendPlate)
// a few pixels in from the edge; and the label (lines separated by '\n') centred in
// Arial 16 px, smaller only when it would not fit the plate, coloured by kind (an
// AssignKind; any other value draws black). In a picture shrunk to fit its screen,
// scale is the picture's scale and the label's pixel sizes shrink with it.
void PaintKey(QPainter& painter, const QSize& size, const QString& label, KeyState state,
              std::uint32_t kind, double scale = 1.0);

// The plate a legend of this colour sits on: black or light grey, whichever
// contrasts more with it, so that every kind colour keeps its hue and stays legible.
QColor LegendPlate(const QColor& legend);

}  // namespace lumora
