#include "platform/program_folder_choice.h"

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
    facts.writable = FolderIsWritable(folder);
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
        choice.folder = userConfigHome / kUserFolderName;
        choice.reason = executable.installed ? FolderReason::Installed : FolderReason::NotWritable;
    }
    return choice;
}

}  // namespace lumora
