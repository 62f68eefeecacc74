#include "editors/capture/editor_steering_keys.h"

#include <QKeyEvent>

#include "editors/capture/key_scan_value.h"
#include "editors/core/editor_key_table.h"

namespace lumora {

EditorSteering EditorSteeringOfPress(const QKeyEvent& press, const HeldModifiers& held) {
    if (press.type() != QEvent::KeyPress || !held.alt) {
        return EditorSteering::None;
    }
    // The scan values of the Left and Right arrows, O and F4.
    switch (ScanValueOfKey(press).value_or(0)) {
        case kExtendedKey | 0x4B:
            return EditorSteering::PreviousSlot;
        case kExtendedKey | 0x4D:
            return EditorSteering::NextSlot;
        case 0x18:
            return EditorSteering::Accept;
        case 0x3E:
            return EditorSteering::Cancel;
        default:
            return EditorSteering::None;
    }
}

}  // namespace lumora
