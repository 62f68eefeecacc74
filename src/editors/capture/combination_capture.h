#pragma once

#include <optional>

#include "editors/core/combination_keys.h"

class QKeyEvent;

namespace lumora {

// The combination a key press makes on the shortcut page (combination_keys.h),
// read by the physical key and not by the character it types: Shift+1 is
// "Shift+1". Letters are named by their place on a US keyboard, and the
// keypad digits count whether Num Lock is on or not. held: as tracked up to
// and including this press. Nothing for anything but a key press.
std::optional<CapturedCombination> CombinationOfKeyPress(const QKeyEvent& press,
                                                         const HeldModifiers& held);

}  // namespace lumora
