#include "platform/executable_path.h"

#include <system_error>

namespace lumora {

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return exe;
}

}  // namespace lumora
