#pragma once

#include <string>

namespace lumora {

// What "lumora --where" and "lumoractl where" print: the program folder on the
// first line by itself (for scripts), then why the program uses it, then the
// administrator's files of defaults that are in place.
std::string ProgramFolderReport();

}  // namespace lumora
