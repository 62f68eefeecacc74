#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_folder_choice.h"
#include "platform/xdg_folders.h"

namespace lumora {

const char* const kUserFolderName = "lumora";

std::filesystem::path UserSettingsHome() {
    return UserConfigHome();
}

bool FolderIsWritable(const std::filesystem::path& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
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
