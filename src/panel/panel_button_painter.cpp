#include "panel/panel_button_painter.h"

#include <QPainter>

#include "platform/ui/program_colours.h"
#include "resources/ids/main_panel_ids.h"

namespace lumora {
namespace {

constexpr qreal kCornerRadius = 5;  // corner ellipses of 10 by 10

}  // namespace

QColor PanelButtonColour(int controlId, bool pressedOrDisabled) {
    if (pressedOrDisabled) {
        return kButtonGrey;
    }
    return controlId == main_panel_ids::kResetButton ? kResetRed : kPanelCyan;
}

void PaintPanelButton(QPainter& painter, const QRect& rect, const QColor& colour,
                      const QString& text) {
    painter.save();
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    // The pen's outline lies on the rectangle's last row and column, so stay inside rect.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

}  // namespace lumora
