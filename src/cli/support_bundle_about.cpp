#include "cli/support_bundle_about.h"

#include <sys/utsname.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "device/hid_stack_version.h"
#include "platform/program_folder_report.h"
#include "platform/program_version.h"

namespace lumora {

namespace {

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

// The JSON library that reads and writes profiles.
std::string JsonLibraryVersion() {
    return std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
           std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." +
           std::to_string(NLOHMANN_JSON_VERSION_PATCH);
}

std::string KernelName() {
    utsname names{};
    if (uname(&names) != 0) {
        return "unknown";
    }
    return std::string(names.sysname) + " " + names.release + " " + names.version + " " +
           names.machine;
}

}  // namespace

std::string SupportBundleAbout() {
    return "lumoractl " + std::string(ProgramVersion()) + "\nSystem: " + SystemName() +
           "\nKernel: " + KernelName() + "\nnlohmann-json: " + JsonLibraryVersion() + "\n" +
           HidStackVersion() + "\n\nProgram folder:\n" + ProgramFolderReport();
}

}  // namespace lumora
