#pragma once

#include <filesystem>
#include <string_view>

namespace lumora {

// The folder that holds every file of the program (app.ini, bt_info.bin,
// layout_config.bin, the temporary copy "temp", automatically found images):
// the folder of the running executable, never the working directory.
std::filesystem::path ProgramFolder();

// ProgramFolder() / name; empty when the program folder is unknown.
std::filesystem::path ProgramFile(std::string_view name);

// Points ProgramFolder() somewhere else (tests use a temporary folder);
// an empty path returns to the executable's folder.
void SetProgramFolderOverride(const std::filesystem::path& folder);

}  // namespace lumora
