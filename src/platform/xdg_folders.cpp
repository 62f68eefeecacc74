#include "platform/xdg_folders.h"

#include <cstdlib>
#include <string_view>

namespace lumora {
namespace {

std::filesystem::path AbsoluteFrom(std::string_view text) {
    const std::filesystem::path path(text);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return AbsoluteFrom(value == nullptr ? "" : value);
}

}  // namespace

std::filesystem::path UserConfigHome() {
    if (std::filesystem::path configHome = FromEnvironment("XDG_CONFIG_HOME");
        !configHome.empty()) {
        return configHome;
    }
    const std::filesystem::path home = FromEnvironment("HOME");
    return home.empty() ? home : home / ".config";
}

std::vector<std::filesystem::path> SystemConfigFolders() {
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    std::vector<std::filesystem::path> folders;
    std::string_view rest = value == nullptr ? "" : value;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (std::filesystem::path folder = AbsoluteFrom(rest.substr(0, colon)); !folder.empty()) {
            folders.push_back(std::move(folder));
        }
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    if (folders.empty()) {
        folders.emplace_back("/etc/xdg");
    }
    return folders;
}

}  // namespace lumora
