#include "editors/dialogs/tab_caption_style.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

#include <algorithm>

#include "editors/dialogs/editor_look.h"
#include "keymap/picture/kind_colour.h"
#include "platform/ui/focus_mark.h"

namespace lumora {
namespace {

constexpr int kCaptionPixels = 14;
// The caption sits this far below the middle of its tab.
constexpr int kCaptionDrop = 4;
// The black under the caption reaches this far down, over the tab's lower edge.
constexpr int kFillBelow = 2;
// Kept clear of the tab's frame on each side.
constexpr int kFrameInset = 2;

// focused: the arrow keys switch pages while the tabs have the focus, so the
// user must see that they have it; the caption stays readable over the mark.
void PaintCaption(QPainter& painter, const QRect& item, const QString& text, int tabIndex,
                  bool focused) {
    painter.save();
    painter.fillRect(item.adjusted(0, 0, 0, kFillBelow), Qt::black);
    if (focused) {
        DrawFocusMark(painter, item);
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(FittedArialFont(text, kCaptionPixels, item.width()));
    // Tab i makes assignments of kind i + 1.
    painter.setPen(KindColour(static_cast<std::uint32_t>(tabIndex + 1)));
    const QPoint centre(item.left() + item.width() / 2,
                        item.top() + item.height() / 2 + kCaptionDrop);
    const QRect around(centre.x() - item.width(), centre.y() - item.height(), 2 * item.width(),
                       2 * item.height());
    painter.drawText(around, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace

void TabCaptionStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* bar = qobject_cast<const QTabBar*>(widget);
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element != CE_TabBarTabLabel || bar == nullptr || tab == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect item = tab->rect.adjusted(kFrameInset, kFrameInset, -kFrameInset, 0);
    PaintCaption(*painter, item, tab->text, bar->tabAt(tab->rect.center()),
                 tab->state & State_HasFocus);
}

QSize TabCaptionStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& size, const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab) {
        result = QSize(std::max(result.width(), m_minimumTabWidth), m_tabHeight);
    }
    return result;
}

}  // namespace lumora
