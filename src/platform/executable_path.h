#pragma once

#include <filesystem>

namespace lumora {

// The running program's own file, as the system names it (absolute); empty
// when the system does not tell. One source per system implements it.
std::filesystem::path ExecutablePath();

}  // namespace lumora
