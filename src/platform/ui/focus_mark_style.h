#pragma once

namespace lumora {

// Makes the application's style draw the program's focus mark (focus_mark.h) where
// it would draw its own faint focus frame, on the controls it draws (sliders, lists,
// combo boxes, push buttons), and show it whenever a control has the focus, from the
// moment a window opens, not only after the first Tab. Once, after the QApplication.
void UseFocusMarkStyle();

}  // namespace lumora
