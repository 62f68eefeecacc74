#include "platform/program_folder.h"

#include <mutex>
#include <system_error>

namespace lumora {
namespace {

std::mutex g_folderMutex;
std::filesystem::path g_folderOverride;

// Empty when the executable cannot be found: the program then reads and
// writes no file rather than the working directory's.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return exe.parent_path();
}

}  // namespace

std::filesystem::path ProgramFolder() {
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_folderOverride.empty()) {
            return g_folderOverride;
        }
    }
    static const std::filesystem::path folder = ExecutableFolder();
    return folder;
}

std::filesystem::path ProgramFile(std::string_view name) {
    const std::filesystem::path folder = ProgramFolder();
    return folder.empty() ? std::filesystem::path() : folder / name;
}

void SetProgramFolderOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(g_folderMutex);
    g_folderOverride = folder;
}

}  // namespace lumora
