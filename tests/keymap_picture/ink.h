#pragma once

#include <QColor>
#include <QImage>

#include <cstdlib>

// Whether each channel of pixel lies within tolerance of colour's.
inline bool IsNear(const QColor& pixel, const QColor& colour, int tolerance) {
    return std::abs(pixel.red() - colour.red()) < tolerance &&
           std::abs(pixel.green() - colour.green()) < tolerance &&
           std::abs(pixel.blue() - colour.blue()) < tolerance;
}

// Pixels of image close to colour, as the legend's glyphs leave them: antialiased
// edges blend into the key's face and are not counted.
inline int CountNear(const QImage& image, const QColor& colour) {
    constexpr int kTolerance = 40;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += IsNear(image.pixelColor(x, y), colour, kTolerance) ? 1 : 0;
        }
    }
    return count;
}

inline const QColor kRed{255, 0, 0};
