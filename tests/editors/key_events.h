#pragma once

#include <QKeyEvent>
#include <initializer_list>

#include "editors/capture/held_modifier_keys.h"

namespace lumora {

// Key events as X11 and Wayland deliver them: the native scan code is the
// evdev code plus 8. The Qt key, modifiers and text are what a layout makes
// of the key; the capture must not look at them, the controls do.
inline QKeyEvent KeyEvent(QEvent::Type type, int evdevCode, int qtKey = Qt::Key_unknown,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          const QString& text = {}) {
    return QKeyEvent(type, qtKey, modifiers, static_cast<quint32>(evdevCode + 8), 0, 0, text);
}

// Presses the keys, in order, and keeps them held.
inline void Hold(HeldModifierKeys& held, std::initializer_list<int> evdevCodes) {
    for (int code : evdevCodes) {
        held.Track(KeyEvent(QEvent::KeyPress, code));
    }
}

}  // namespace lumora
