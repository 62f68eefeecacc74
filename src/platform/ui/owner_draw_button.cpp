/*
 * Paints a push button through the nearest ancestor implementing OwnerDrawHost, handing it the
 * button's id, rectangle and a state mask, then lays the program's focus mark over that painting.
 */
#include "platform/ui/owner_draw_button.h"

#include <QPainter>

#include "platform/ui/focus_mark.h"

namespace lumora {

OwnerDrawButton::OwnerDrawButton(int controlId, QWidget* parent)
    : QPushButton(parent), m_controlId(controlId) {}

void OwnerDrawButton::paintEvent(QPaintEvent* event) {
    // The host is looked up anew at every paint; with none, Qt's own push button look is drawn
    // instead.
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

// Bits are independent: a pressed button with the focus gives DrawItemPressed | DrawItemFocused =
// 5.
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
