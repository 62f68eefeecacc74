#include "platform/program_folder_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lumora {

namespace {

constexpr char kDesktopEntry[] = "share/applications/org.lumora.Configurator.desktop";

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

ExecutableFolderFacts LookAtExecutableFolder(const std::filesystem::path& folder) {
    ExecutableFolderFacts facts;
    facts.folder = folder;
    if (folder.empty()) {
        return facts;
    }
    facts.installed = Exists(folder.parent_path() / kDesktopEntry);
    facts.holdsAppIni = Exists(folder / "app.ini");
    facts.writable = ::access(folder.c_str(), W_OK) == 0;
    return facts;
}

ProgramFolderChoice ChooseProgramFolder(const ExecutableFolderFacts& executable,
                                        const std::filesystem::path& userConfigHome) {
    ProgramFolderChoice choice;
    choice.executableFolder = executable.folder;
    // Without its own folder the program reads and writes no file at all.
    if (executable.folder.empty()) {
        return choice;
    }
    if (!executable.installed && (executable.holdsAppIni || executable.writable)) {
        choice.folder = executable.folder;
        choice.reason = executable.holdsAppIni ? FolderReason::HoldsAppIni : FolderReason::Writable;
        return choice;
    }
    if (!userConfigHome.empty()) {
        choice.folder = userConfigHome / "lumora";
        choice.reason = executable.installed ? FolderReason::Installed : FolderReason::NotWritable;
    }
    return choice;
}

bool MakeUserFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace lumora
