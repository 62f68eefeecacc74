#include "platform/ui/focus_mark_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include "platform/ui/focus_mark.h"

namespace lumora {
namespace {

// The whole of a push button or of a complex control (slider, combo box) that has
// the focus is ringed; an item view's current item, which the style frames, gets the
// ring instead of the style's frame.
class FocusMarkStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameFocusRect) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        } else if (qobject_cast<const QAbstractItemView*>(widget) != nullptr &&
                   !IsIconList(widget)) {
            DrawFocusMark(*painter, option->rect);
        }
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // An icon list's caption is too tight for a ring, so its item is ringed whole.
        if (element == CE_PushButton || (element == CE_ItemViewItem && IsIconList(widget))) {
            RingFocused(*option, *painter);
        }
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        RingFocused(*option, *painter);
    }

private:
    static bool IsIconList(const QWidget* widget) {
        const auto* list = qobject_cast<const QListView*>(widget);
        return list != nullptr && list->viewMode() == QListView::IconMode;
    }
    static void RingFocused(const QStyleOption& option, QPainter& painter) {
        if (option.state & State_HasFocus) {
            DrawFocusMark(painter, option.rect);
        }
    }
};

// The styles draw a focus frame only in a window whose focus last moved by keyboard;
// every window here counts as one, so that the mark shows at the opening and after a
// click or a focus the program moves itself.
class KeyboardFocusEverywhere final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            }
        }
        return false;
    }
};

}  // namespace

void UseFocusMarkStyle() {
    QApplication::setStyle(new FocusMarkStyle);
    qApp->installEventFilter(new KeyboardFocusEverywhere(qApp));
}

}  // namespace lumora
