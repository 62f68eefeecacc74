#include "panel/gauge_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "panel/number_text.h"
#include "panel/panel_colours.h"

namespace lumora {
namespace {

constexpr int kRingWidth = 14;
constexpr int kCountPixels = 24;
constexpr int kCaptionPixels = 18;
constexpr int kCaptionOffset = 24;

// A pie slice of the ellipse in box from startDegrees, sweeping counter-clockwise on
// screen (Qt's positive direction).
void AddPie(QPainterPath& path, const QRectF& box, qreal startDegrees, qreal sweepDegrees) {
    path.moveTo(box.center());
    path.arcTo(box, startDegrees, sweepDegrees);
    path.closeSubpath();
}

// Outer and inner pie of the same sweep; the odd-even rule leaves the inner one empty,
// so a band kRingWidth wide remains.
QPainterPath RingBand(int side, qreal sweepDegrees) {
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    AddPie(band, QRectF(0, 0, side, side), 0, sweepDegrees);
    AddPie(band, QRectF(kRingWidth, kRingWidth, side - 2 * kRingWidth, side - 2 * kRingWidth), 0,
           sweepDegrees);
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
    painter.setFont(ArialPixels(kCaptionPixels));
    DrawCentred(painter, centre - QPointF(0, kCaptionOffset), captions.above);
    DrawCentred(painter, centre + QPointF(0, kCaptionOffset), captions.below);
    painter.restore();
}

}  // namespace lumora
