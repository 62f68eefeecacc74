#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The legend of a key in a layout: up to three lines separated by '\n'; an
// empty legend draws nothing. Empty for a layout or key index out of range.
std::string_view KeyLabel(int layoutIndex, int keyIndex);

// The key's legend in the USA layout with its line breaks as spaces, as
// lumoractl's command words and profiles name keys ("Prt Sc Sys Rq").
std::string UsaKeyLegend(int keyIndex);

}  // namespace lumora
