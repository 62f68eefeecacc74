#include "editors/capture/editor_steering_keys.h"

#include <linux/input-event-codes.h>

#include <QKeyEvent>

#include "editors/capture/evdev_key.h"

namespace lumora {

EditorSteering EditorSteeringOfPress(const QKeyEvent& press, const HeldModifiers& held) {
    if (press.type() != QEvent::KeyPress || !held.alt) {
        return EditorSteering::None;
    }
    switch (EvdevKeyCode(press)) {
        case KEY_LEFT:
            return EditorSteering::PreviousSlot;
        case KEY_RIGHT:
            return EditorSteering::NextSlot;
        case KEY_O:
            return EditorSteering::Accept;
        case KEY_F4:
            return EditorSteering::Cancel;
        default:
            return EditorSteering::None;
    }
}

}  // namespace lumora
