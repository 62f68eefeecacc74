#pragma once

class QPainter;
class QRect;
class QSize;

namespace lumora {

// Paints the key to the legend colours into area, on the picture's black: four
// entries side by side, each a sample key of one kind (sampleSize, painted as the
// picture paints its keys) and the catalogue's name of its colour in white.
void PaintColourKey(QPainter& painter, const QRect& area, const QSize& sampleSize, double scale);

}  // namespace lumora
