#include "panel/gauge_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "panel/number_text.h"
#include "platform/ui/program_colours.h"

namespace lumora {
namespace {

constexpr int kRingWidth = 14;
constexpr int kCountPixels = 24;
constexpr int kCaptionPixels = 18;
constexpr int kCaptionOffset = 24;
// A caption too wide for the ring ("Touches appuyées") shrinks down to this.
constexpr int kSmallestCaptionPixels = 9;
// Kept free between a caption and the inner edge of the ring.
constexpr double kCaptionRingMargin = 3;

// The band kRingWidth wide inside the circle of side, over sweepDegrees from three
// o'clock counter-clockwise on screen (Qt's positive direction), as one closed outline:
// the outer arc out, the inner arc back. No edge of it runs through the hole, where
// antialiasing would leave a hairline. The full ring has no ends: two circles, the
// inner one left empty by the odd-even rule.
QPainterPath RingBand(int side, qreal sweepDegrees) {
    const QRectF outer(0, 0, side, side);
    const QRectF inner = outer.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    QPainterPath band;
    if (sweepDegrees >= 360) {
        band.addEllipse(outer);
        band.addEllipse(inner);
        return band;
    }
    band.arcMoveTo(outer, 0);
    band.arcTo(outer, 0, sweepDegrees);
    band.arcTo(inner, sweepDegrees, -sweepDegrees);
    band.closeSubpath();
    return band;
}

void FillCircle(QPainter& painter, const QPointF& topLeft) {
    painter.drawEllipse(QRectF(topLeft, QSizeF(kRingWidth, kRingWidth)));
}

QFont ArialPixels(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// The caption's font: 18 px, or the largest smaller size at which text, centred
// kCaptionOffset above or below the centre, stays inside the ring of side.
QFont CaptionFont(const QString& text, int side) {
    const double innerRadius = side * 0.5 - kRingWidth - kCaptionRingMargin;
    QFont font = ArialPixels(kCaptionPixels);
    for (int pixels = kCaptionPixels; pixels >= kSmallestCaptionPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        // The text's corner farthest from the centre must lie inside the ring.
        const double halfWidth = metrics.horizontalAdvance(text) / 2;
        const double farEdge = kCaptionOffset + metrics.height() / 2;
        if (halfWidth * halfWidth + farEdge * farEdge <= innerRadius * innerRadius) {
            break;
        }
    }
    return font;
}

// Draws text centred horizontally and vertically on point.
void DrawCentred(QPainter& painter, const QPointF& point, const QString& text) {
    painter.drawText(QRectF(point, QSizeF(0, 0)), Qt::AlignCenter | Qt::TextDontClip, text);
}

}  // namespace

float GaugeAngle(float count, float limit) {
    const float angle = count / limit * 360.0f;
    if (angle >= 360.0f) {
        return 360.0f;
    }
    if (angle < 0.0f) {
        return 0.0f;
    }
    return angle;
}

void PaintGauge(QPainter& painter, int side, float count, float limit,
                const GaugeCaptions& captions) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const float angle = GaugeAngle(count, limit);

    painter.fillPath(RingBand(side, 360), kRingGrey);
    // The arc grows counter-clockwise on screen from three o'clock.
    painter.fillPath(RingBand(side, angle), kPanelCyan);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelCyan);
    FillCircle(painter, QPointF(side - kRingWidth, side / 2 - kRingWidth / 2));
    const double radians = angle * 2 * 0.008726646;
    const double radius = side * 0.5 - kRingWidth / 2;
    FillCircle(painter, QPointF(std::cos(radians) * radius + side * 0.5 - kRingWidth / 2,
                                side * 0.5 - std::sin(radians) * radius - kRingWidth / 2));

    const QPointF centre(side / 2, side / 2);
    painter.setPen(kPanelCyan);
    painter.setFont(ArialPixels(kCountPixels));
    DrawCentred(painter, centre, NumberText(count));
    painter.setPen(kCaptionGrey);
    painter.setFont(CaptionFont(captions.above, side));
    DrawCentred(painter, centre - QPointF(0, kCaptionOffset), captions.above);
    painter.setFont(CaptionFont(captions.below, side));
    DrawCentred(painter, centre + QPointF(0, kCaptionOffset), captions.below);
    painter.restore();
}

}  // namespace lumora
