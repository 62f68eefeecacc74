#include "platform/ui/focus_mark.h"

#include <QPainter>
#include <QPen>

namespace lumora {

void DrawFocusMark(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A pen w wide on a rectangle drawn w / 2 inside rect covers the w outer pixels.
    const auto outline = [&](const QColor& colour, qreal from, qreal width) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const qreal middle = from + width / 2;
        painter.drawRect(QRectF(rect).adjusted(middle, middle, -middle, -middle));
    };
    outline(kFocusMarkColour, 0, kFocusMarkWidth);
    outline(Qt::black, kFocusMarkWidth, 1);
    painter.restore();
}

}  // namespace lumora
