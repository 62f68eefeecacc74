#pragma once

class QWidget;

namespace lumora {

// Draws the focus mark (focus_mark.h) along the inside of control's edges, over its
// children, while the keyboard focus is on control or inside it, such as in the
// editor of a grid's cell. For controls whose style marks no focus of their own
// that shows on the program's colours. Owned by control.
void AddFocusRing(QWidget& control);

}  // namespace lumora
