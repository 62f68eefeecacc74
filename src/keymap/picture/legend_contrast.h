#pragma once

class QColor;

namespace lumora {

// The relative luminance of a colour as WCAG defines it: 0 for black, 1 for white,
// from the linearised sRGB channels weighted 0.2126, 0.7152 and 0.0722.
double RelativeLuminance(const QColor& colour);

// The WCAG contrast ratio of two colours, from 1 (none) to 21 (black on white),
// whichever is the lighter.
double ContrastRatio(const QColor& one, const QColor& other);

}  // namespace lumora
