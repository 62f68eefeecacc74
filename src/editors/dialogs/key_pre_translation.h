#pragma once

#include <QObject>

#include "editors/capture/held_modifier_keys.h"

class QKeyEvent;
class QWidget;

namespace lumora {

// A widget of the editors that sees the key events of the controls inside it
// before those controls do, as the window system's message pre-processing.
class KeyPreTranslator {
public:
    virtual ~KeyPreTranslator() = default;
    // held: the modifier keys down in the window, this event included. True
    // when the event was dealt with here: no control and no dialog handling
    // sees it (a dialog would close on Escape or press a button on Enter).
    virtual bool PreTranslateKey(QKeyEvent& event, const HeldModifiers& held) = 0;
};

// A press of Escape or Enter, which the editors' windows look at before any
// control does, so that no button is pressed and no dialog closes on its own
// on it: each window decides what, if anything, it does.
bool IsEscapeOrEnterPress(const QKeyEvent& event);

// Routes every key press and release of one window, once each, through the
// translators from the control with the focus up to the window, innermost
// first, and follows which modifier keys are down in it. Other windows (a
// message box, a dialog opened over this one) keep their own keyboard
// handling.
class KeyPreTranslation : public QObject {
public:
    // Owned by window.
    explicit KeyPreTranslation(QWidget& window);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool RouteKey(QObject* receiver, QKeyEvent& event);

    QWidget& m_window;
    HeldModifierKeys m_heldKeys;
};

}  // namespace lumora
