#include "keymap/picture/button_face.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lumora {
namespace {

constexpr qreal kCornerRadius = 5;  // corner arcs in 10 by 10 squares
constexpr int kFadedAlpha = 0x55;

}  // namespace

void PaintButtonFace(QPainter& painter, const QSize& size, const QColor& colour, FaceFade fade) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);

    painter.setRenderHint(QPainter::Antialiasing, true);
    // The outline runs from pixel centre 0 to pixel centre w - 1 (and h - 1), so the
    // edge pixels are half covered on all four sides alike.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), kCornerRadius,
                           kCornerRadius);
    QColor faded = colour;
    faded.setAlpha(kFadedAlpha);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, fade == FaceFade::Downwards ? colour : faded);
    gradient.setColorAt(1, fade == FaceFade::Downwards ? faded : colour);
    painter.fillPath(outline, gradient);
    painter.restore();
}

}  // namespace lumora
