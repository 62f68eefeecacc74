#pragma once

#include <QString>

namespace lumora {

// The sentence for a keyboard at path that this user may not open, with what
// this system needs so that the user may.
QString NoAccessText(const QString& path);

}  // namespace lumora
