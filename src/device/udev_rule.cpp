#include "device/udev_rule.h"

#include <mutex>

#include "device/keyboard_identity.h"

namespace lumora {
namespace {

std::mutex g_foldersMutex;
std::vector<std::filesystem::path> g_foldersOverride;

std::vector<std::filesystem::path> RuleFolders() {
    std::lock_guard lock(g_foldersMutex);
    if (!g_foldersOverride.empty()) {
        return g_foldersOverride;
    }
    return {"/etc/udev/rules.d", "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
}

}  // namespace

std::filesystem::path InstalledUdevRule() {
    for (const std::filesystem::path& folder : RuleFolders()) {
        const std::filesystem::path rule = folder / kUdevRuleName;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(rule, error))) {
            continue;
        }
        const bool inForce = std::filesystem::is_regular_file(rule, error) &&
                             std::filesystem::file_size(rule, error) > 0;
        return inForce && !error ? rule : std::filesystem::path();
    }
    return {};
}

void SetUdevRuleFoldersOverride(std::vector<std::filesystem::path> folders) {
    std::lock_guard lock(g_foldersMutex);
    g_foldersOverride = std::move(folders);
}

}  // namespace lumora
