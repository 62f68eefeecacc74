#pragma once

#include <filesystem>

namespace lumora {

// Why the program keeps its files where it does.
enum class FolderReason {
    Override,     // set for this run (tests, screenshots)
    HoldsAppIni,  // portable: the executable's folder already holds app.ini
    Writable,     // portable: this user may write to the executable's folder
    Installed,    // per user: the executable belongs to an installation
    NotWritable,  // per user: this user may not write to the executable's folder
    Unknown,      // the executable's folder, or the per-user folder it needs, is unknown
};

// What the choice rests on.
struct ExecutableFolderFacts {
    std::filesystem::path folder;  // empty when the executable cannot be found
    // The installation's desktop entry lies at ../share/applications beside it:
    // a system-wide install, whose folder no user's files belong in, even if
    // this user (root) may write there.
    bool installed = false;
    bool holdsAppIni = false;
    bool writable = false;
};

struct ProgramFolderChoice {
    std::filesystem::path folder;  // empty with FolderReason::Unknown
    FolderReason reason = FolderReason::Unknown;
    std::filesystem::path executableFolder;
};

// Looks at the executable's folder on disk.
ExecutableFolderFacts LookAtExecutableFolder(const std::filesystem::path& folder);

// Portable (the executable's own folder) when the program is not installed and
// the folder is writable or holds app.ini already; otherwise kUserFolderName
// in userConfigHome. No folder when the executable's or, for a per-user folder,
// userConfigHome is unknown.
ProgramFolderChoice ChooseProgramFolder(const ExecutableFolderFacts& executable,
                                        const std::filesystem::path& userConfigHome);

// The system's half of the choice.

// The per-user folder's name in the user's settings home: "lumora" on Linux,
// "Lumora" on Windows.
extern const char* const kUserFolderName;

// The folder that holds the user's own settings of programs: UserConfigHome()
// (xdg_folders.h) on Linux, %LOCALAPPDATA% on Windows. Empty when unknown.
std::filesystem::path UserSettingsHome();

// Whether this user may create files in folder.
bool FolderIsWritable(const std::filesystem::path& folder);

// Creates the per-user folder and the folders above it that are missing, on
// Linux each with mode 0700 as the XDG rules ask (on Windows the user's
// profile already keeps others out). True when the folder then exists.
bool MakeUserFolder(const std::filesystem::path& folder);

}  // namespace lumora
