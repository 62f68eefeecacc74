#pragma once

#include "editors/core/combination_keys.h"

class QKeyEvent;

namespace lumora {

// What a key press does in the shortcut editor besides filling a slot.
enum class EditorSteering { None, PreviousSlot, NextSlot, Accept, Cancel };

// The editor is steered by Alt combinations, read by the physical key:
// Alt+Left and Alt+Right choose the slot, Alt+O is OK, Alt+F4 cancels. A key
// let go while Alt is held is never taken into a slot (editor_key_capture.h),
// so these combinations take no key away from the slots; Alt alone still is
// one. None for anything else, releases included. held: as tracked up to and
// including this press.
EditorSteering EditorSteeringOfPress(const QKeyEvent& press, const HeldModifiers& held);

}  // namespace lumora
