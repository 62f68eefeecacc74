#pragma once

class QKeyEvent;

namespace lumora {

// The Linux input (evdev) code of the physical key of an event: X11 and
// Wayland report it as the native scan code plus 8 (the X keycode). -1 when
// the event carries no native scan code.
int EvdevKeyCode(const QKeyEvent& event);

}  // namespace lumora
