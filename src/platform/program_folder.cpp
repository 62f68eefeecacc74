#include "platform/program_folder.h"

#include <mutex>

#include "platform/executable_path.h"
#include "platform/xdg_folders.h"

namespace lumora {
namespace {

std::mutex g_folderMutex;
std::filesystem::path g_folderOverride;
std::vector<std::filesystem::path> g_systemConfigOverride;

ProgramFolderChoice ChooseOnce() {
    ProgramFolderChoice choice = ChooseProgramFolder(
        LookAtExecutableFolder(ExecutablePath().parent_path()), UserSettingsHome());
    const bool perUser =
        choice.reason == FolderReason::Installed || choice.reason == FolderReason::NotWritable;
    // A folder that cannot be made stays named, so that --where shows it; the
    // files in it then fail as any unwritable file does.
    if (perUser) {
        MakeUserFolder(choice.folder);
    }
    return choice;
}

}  // namespace

ProgramFolderChoice ProgramFolderInUse() {
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_folderOverride.empty()) {
            return {g_folderOverride, FolderReason::Override, {}};
        }
    }
    static const ProgramFolderChoice choice = ChooseOnce();
    return choice;
}

std::filesystem::path ProgramFolder() {
    return ProgramFolderInUse().folder;
}

std::filesystem::path ProgramFile(std::string_view name) {
    const std::filesystem::path folder = ProgramFolder();
    return folder.empty() ? std::filesystem::path() : folder / name;
}

std::vector<std::filesystem::path> AdministratorSettingsFiles() {
    std::vector<std::filesystem::path> folders;
    {
        std::lock_guard lock(g_folderMutex);
        folders = g_folderOverride.empty() ? SystemConfigFolders() : g_systemConfigOverride;
    }
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : folders) {
        files.push_back(folder / "lumora" / "app.ini");
    }
    return files;
}

void SetProgramFolderOverride(const std::filesystem::path& folder,
                              std::vector<std::filesystem::path> systemConfigFolders) {
    std::lock_guard lock(g_folderMutex);
    g_folderOverride = folder;
    g_systemConfigOverride = std::move(systemConfigFolders);
}

}  // namespace lumora
