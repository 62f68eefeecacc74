#pragma once

#include <string_view>

namespace lumora {

// The version of the program, the same in all three programs and the package
// ("4.6.5"); it comes from the project's version in the build.
std::string_view ProgramVersion();

}  // namespace lumora
