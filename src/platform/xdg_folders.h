#pragma once

#include <filesystem>
#include <vector>

namespace lumora {

// The configuration folders that the XDG base directory rules name. Relative
// paths in the variables are ignored, as the rules ask.

// $XDG_CONFIG_HOME, else $HOME/.config; empty when neither gives a folder.
std::filesystem::path UserConfigHome();

// The folders of $XDG_CONFIG_DIRS in their order, else /etc/xdg.
std::vector<std::filesystem::path> SystemConfigFolders();

}  // namespace lumora
