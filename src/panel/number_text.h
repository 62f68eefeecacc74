#pragma once

#include <QString>

namespace lumora {

// The panel's number text: the whole part of value in decimal, with a comma between
// every group of three digits counted from the right, in every language
// (12345 gives "12,345").
QString NumberText(float value);

}  // namespace lumora
