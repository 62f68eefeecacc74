#pragma once

#include <QIcon>

namespace lumora {

// Icon 128: the window icon of every dialog, large and small.
QIcon ApplicationIcon();

// The icon resource with this id: 128, or one of the sixteen media function icons
// 189 to 195 and 197 to 205; a null icon for any other id.
QIcon ResourceIcon(int id);

}  // namespace lumora
