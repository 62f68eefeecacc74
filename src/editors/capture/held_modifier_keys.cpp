#include "editors/capture/held_modifier_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "editors/capture/key_scan_value.h"
#include "editors/core/editor_key_table.h"

namespace lumora {
namespace {

enum Position { LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt, LeftWin, RightWin };

constexpr std::uint16_t E = kExtendedKey;

// The scan value of the modifier key at each position.
constexpr std::array<std::uint16_t, 8> kModifierKeys = {
    0x1D, E | 0x1D, 0x2A, 0x36, 0x38, E | 0x38, E | 0x5B, E | 0x5C,
};

}  // namespace

void HeldModifierKeys::Track(const QKeyEvent& event) {
    if (event.isAutoRepeat()) {
        return;
    }
    const auto found = std::ranges::find(kModifierKeys, ScanValueOfKey(event));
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
