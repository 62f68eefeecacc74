#pragma once

#include <QColor>

namespace lumora {

// The colours of the main panel.
inline const QColor kPanelCyan{0, 188, 212};       // progress arc, count, limit label, buttons
inline const QColor kCaptionGrey{141, 141, 141};   // gauge captions, limit caption
inline const QColor kRingGrey{192, 192, 192, 68};  // background ring, translucent
inline const QColor kResetRed{213, 0, 0};          // the Reset button, set-up problems
inline const QColor kInactiveGrey{204, 204, 204};  // a pressed or disabled button

}  // namespace lumora
