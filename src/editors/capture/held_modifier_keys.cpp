#include "editors/capture/held_modifier_keys.h"

#include <linux/input-event-codes.h>

#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "editors/capture/evdev_key.h"

namespace lumora {
namespace {

enum Position { LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt, LeftWin, RightWin };

// The evdev code of the modifier key at each position.
constexpr std::array<int, 8> kModifierKeys = {
    KEY_LEFTCTRL, KEY_RIGHTCTRL, KEY_LEFTSHIFT, KEY_RIGHTSHIFT,
    KEY_LEFTALT,  KEY_RIGHTALT,  KEY_LEFTMETA,  KEY_RIGHTMETA,
};

}  // namespace

void HeldModifierKeys::Track(const QKeyEvent& event) {
    if (event.isAutoRepeat()) {
        return;
    }
    const auto found = std::ranges::find(kModifierKeys, EvdevKeyCode(event));
    if (found != kModifierKeys.end()) {
        m_down.set(found - kModifierKeys.begin(), event.type() == QEvent::KeyPress);
    }
}

HeldModifiers HeldModifierKeys::Held() const {
    return {
        .ctrl = m_down[LeftCtrl] || m_down[RightCtrl],
        .shift = m_down[LeftShift] || m_down[RightShift],
        .alt = m_down[LeftAlt] || m_down[RightAlt],
        .leftWin = m_down[LeftWin],
        .rightWin = m_down[RightWin],
    };
}

}  // namespace lumora
