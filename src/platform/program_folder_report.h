#pragma once

#include <string>

#include "platform/program_folder_choice.h"

namespace lumora {

// What "lumora --where" and "lumoractl where" print: the program folder on the
// first line by itself (for scripts), then why the program uses it, then the
// administrator's files of defaults that are in place.
std::string ProgramFolderReport();

// Why the program uses the folder of choice, as the report's second line says.
std::string FolderChoiceReason(const ProgramFolderChoice& choice);

}  // namespace lumora
