#include "editors/dialogs/key_pre_translation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace lumora {

bool IsEscapeOrEnterPress(const QKeyEvent& event) {
    return event.type() == QEvent::KeyPress &&
           (event.key() == Qt::Key_Escape || event.key() == Qt::Key_Return ||
            event.key() == Qt::Key_Enter);
}

KeyPreTranslation::KeyPreTranslation(QWidget& window) : QObject(&window), m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreTranslation::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return RouteKey(receiver, static_cast<QKeyEvent&>(*event));
        case QEvent::WindowDeactivate:
            // Releases now go to another window and would never be seen here.
            if (receiver == &m_window) {
                m_heldKeys.Clear();
            }
            return false;
        default:
            return false;
    }
}

bool KeyPreTranslation::RouteKey(QObject* receiver, QKeyEvent& event) {
    // A key event reaches the focus widget first (the window itself when none
    // has the focus), then each parent that ignores it: only the first
    // delivery is looked at, so that each key counts once.
    QWidget* focus = m_window.focusWidget();
    QWidget* first = focus != nullptr ? focus : &m_window;
    if (receiver != first || first->window() != &m_window) {
        return false;
    }
    m_heldKeys.Track(event);
    const HeldModifiers held = m_heldKeys.Held();
    for (QWidget* widget = first; widget != nullptr; widget = widget->parentWidget()) {
        auto* translator = dynamic_cast<KeyPreTranslator*>(widget);
        if (translator != nullptr && translator->PreTranslateKey(event, held)) {
            return true;
        }
        if (widget == &m_window) {
            break;
        }
    }
    return false;
}

}  // namespace lumora
