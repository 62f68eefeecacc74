#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumora {

// `lumoractl image show [--assignments] [FILE]`: explains a layout image
// (default layout_config.bin in the program folder) or, with --assignments, an
// assignment record file (default bt_info.bin). args are the words after
// "image show". Exit status 0 for a valid file, 1 for a damaged or unreadable
// one, 2 for wrong arguments.
int RunImageShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumora
