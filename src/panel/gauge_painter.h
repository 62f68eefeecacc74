#pragma once

#include <QString>

class QPainter;

namespace lumora {

// The angle of the progress arc in degrees: count's share of limit times 360,
// 0 for negative counts and 360 at or above the limit.
float GaugeAngle(float count, float limit);

// The texts around the count in the centre of the gauge.
struct GaugeCaptions {
    QString above;  // "clicked"
    QString below;  // "times"
};

// Paints the ring gauge into the square (0, 0, side, side) of painter: the grey ring,
// the cyan arc growing counter-clockwise from three o'clock with its two round caps,
// the count as number text and the two captions.
void PaintGauge(QPainter& painter, int side, float count, float limit,
                const GaugeCaptions& captions);

}  // namespace lumora
