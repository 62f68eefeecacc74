#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/program_folder_choice.h"

namespace lumora {

// The folder that holds every file of the program (app.ini, bt_info.bin,
// layout_config.bin, the temporary copy "temp", automatically found images),
// never the working directory: the executable's own folder when the program
// runs portable, else the user's own folder (program_folder_choice.h), which
// is created when missing. Empty when unknown: the program then reads and
// writes no file.
std::filesystem::path ProgramFolder();

// ProgramFolder() / name; empty when the program folder is unknown.
std::filesystem::path ProgramFile(std::string_view name);

// The folder with the reason for it, decided once per run.
ProgramFolderChoice ProgramFolderInUse();

// The administrator's app.ini files, first the one that wins: lumora/app.ini
// in each folder of $XDG_CONFIG_DIRS (by default /etc/xdg/lumora/app.ini).
// Their keys stand in for those that the program's own app.ini lacks.
std::vector<std::filesystem::path> AdministratorSettingsFiles();

// Points ProgramFolder() somewhere else (tests use a temporary folder); the
// administrator's files are then looked for in systemConfigFolders only (none
// by default), so that a test never sees the machine's. An empty folder
// returns to the folder of the run.
void SetProgramFolderOverride(const std::filesystem::path& folder,
                              std::vector<std::filesystem::path> systemConfigFolders = {});

}  // namespace lumora
