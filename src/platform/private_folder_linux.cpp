#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace lumora {
namespace {

// lstat, not stat: a link could lead anywhere, also into another user's folder.
bool IsPrivateFolder(const std::filesystem::path& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

}  // namespace

std::filesystem::path InstanceFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        return std::string(runtime) + "/lumora";
    }
    return "/tmp/lumora-" + std::to_string(::geteuid());
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
    // A folder that exists already may be anybody's: the check decides.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return IsPrivateFolder(folder);
}

}  // namespace lumora
