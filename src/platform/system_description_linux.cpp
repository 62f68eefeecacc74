#include "platform/system_description.h"

#include <sys/utsname.h>

#include <fstream>

namespace lumora {

// PRETTY_NAME of os-release, where the system describes itself.
std::string SystemName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            if (!line.starts_with("PRETTY_NAME=")) {
                continue;
            }
            std::string value = line.substr(line.find('=') + 1);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return "unknown (no os-release)";
}

std::string KernelName() {
    utsname names{};
    if (uname(&names) != 0) {
        return "unknown";
    }
    return std::string(names.sysname) + " " + names.release + " " + names.version + " " +
           names.machine;
}

}  // namespace lumora
