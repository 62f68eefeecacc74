#include "platform/private_folder.h"

#include "platform/program_folder_choice.h"

namespace lumora {

std::filesystem::path InstanceFolder() {
    const std::filesystem::path home = UserSettingsHome();
    return home.empty() ? home : home / kUserFolderName / "run";
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    return !error && std::filesystem::is_directory(status);
}

}  // namespace lumora
