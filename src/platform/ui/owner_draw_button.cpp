#include "platform/ui/owner_draw_button.h"

#include <QPainter>

namespace lumora {
namespace {

// How far inside the button's edge the focus mark runs.
constexpr int kFocusInset = 3;

// A thin dotted frame, as the system marks the focus on its own buttons: white dots
// on a dark line, so it shows on whatever the host painted.
void DrawFocusMark(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QRect mark = rect.adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(mark);
    QPen dots(Qt::white, 0, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.drawRect(mark);
    painter.restore();
}

}  // namespace

OwnerDrawButton::OwnerDrawButton(int controlId, QWidget* parent)
    : QPushButton(parent), m_controlId(controlId) {}

void OwnerDrawButton::paintEvent(QPaintEvent* event) {
    OwnerDrawHost* host = FindHost();
    if (host == nullptr) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    host->OnDrawItem(m_controlId, painter, rect(), DrawState());
    // Space presses the button that has the focus, so the user must see which one that is.
    if (hasFocus()) {
        DrawFocusMark(painter, rect());
    }
}

OwnerDrawHost* OwnerDrawButton::FindHost() const {
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        if (auto* host = dynamic_cast<OwnerDrawHost*>(ancestor)) {
            return host;
        }
    }
    return nullptr;
}

unsigned OwnerDrawButton::DrawState() const {
    unsigned state = 0;
    if (isDown()) {
        state |= DrawItemPressed;
    }
    if (!isEnabled()) {
        state |= DrawItemDisabled;
    }
    if (hasFocus()) {
        state |= DrawItemFocused;
    }
    return state;
}

}  // namespace lumora
