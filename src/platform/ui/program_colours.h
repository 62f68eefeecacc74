#pragma once

#include <QColor>

namespace lumora {

// The colours of the program's windows, shared by the panel, the keyboard picture and
// the editors.

// Progress arc, count, limit label, buttons, a pressed or selected key.
inline const QColor kPanelCyan{0, 188, 212};
inline const QColor kCaptionGrey{141, 141, 141};   // gauge captions, limit caption
inline const QColor kRingGrey{192, 192, 192, 68};  // background ring, translucent
inline const QColor kResetRed{213, 0, 0};          // the Reset button, set-up problems
// A key or editor button at rest; a pressed or disabled panel button.
inline const QColor kButtonGrey{204, 204, 204};

}  // namespace lumora
