#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumora {

// `shortcut list`, `shortcut set ROW COMBO`, `text list` and `text set ROW
// TEXT`: the shortcut and custom text tables of app.ini, which the
// assignment window and `layout upload --assign` take their rows from. No
// keyboard is involved. words start with "shortcut" or "text". Returns the
// exit status: 0, 1 when app.ini cannot be written, 2 for a usage error.
int RunTableCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace lumora
