/*
 * Computes WCAG relative luminance and contrast ratio from a QColor's floating-point channels;
 * ContrastRatio compares two luminances.
 */
#include "keymap/picture/legend_contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

double Linear(double channel) {
    // Undoes the sRGB curve: linear below 0.04045, a 2.4 power above; 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

double ContrastRatio(const QColor& one, const QColor& other) {
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    // Black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace lumora
