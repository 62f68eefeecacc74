#pragma once

#include <bitset>

#include "editors/core/combination_keys.h"

class QKeyEvent;

namespace lumora {

// Which of the eight modifier keys are down, followed key by key from their
// presses and releases. Qt's modifier flags cannot tell the left Win key from
// the right one, nor the key being let go from another of its kind.
class HeldModifierKeys {
public:
    // Feed every key event of the window, before reading Held() for it.
    // Auto-repeats change nothing.
    void Track(const QKeyEvent& event);

    // For when the window loses the keyboard: releases then go elsewhere.
    void Clear() { m_down.reset(); }

    HeldModifiers Held() const;

private:
    std::bitset<8> m_down;  // left and right Ctrl, Shift, Alt, Win
};

}  // namespace lumora
