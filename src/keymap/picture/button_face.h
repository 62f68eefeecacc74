#pragma once

class QColor;
class QPainter;
class QSize;

namespace lumora {

// Which end of a button face's gradient is opaque; the other fades to alpha 0x55.
enum class FaceFade {
    Downwards,  // opaque at the top
    Upwards,    // opaque at the bottom
};

// The face shared by the keys of the keyboard picture and the editors' buttons: the
// rectangle (0, 0) to size filled black, and on it a rounded rectangle (corner
// radius 5) filled with a vertical gradient of colour.
void PaintButtonFace(QPainter& painter, const QSize& size, const QColor& colour, FaceFade fade);

}  // namespace lumora
