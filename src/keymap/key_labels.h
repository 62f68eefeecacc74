#pragma once

#include <string_view>

namespace lumora {

// The legend of a key in a layout: up to three lines separated by '\n'; an
// empty legend draws nothing. Empty for a layout or key index out of range.
std::string_view KeyLabel(int layoutIndex, int keyIndex);

}  // namespace lumora
