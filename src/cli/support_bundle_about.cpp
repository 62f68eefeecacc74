#include "cli/support_bundle_about.h"

#include <nlohmann/json.hpp>

#include "device/hid_stack_version.h"
#include "platform/program_folder_report.h"
#include "platform/program_version.h"
#include "platform/system_description.h"

namespace lumora {

namespace {

// The JSON library that reads and writes profiles.
std::string JsonLibraryVersion() {
    return std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
           std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." +
           std::to_string(NLOHMANN_JSON_VERSION_PATCH);
}

}  // namespace

std::string SupportBundleAbout() {
    return "lumoractl " + std::string(ProgramVersion()) + "\nSystem: " + SystemName() +
           "\nKernel: " + KernelName() + "\nnlohmann-json: " + JsonLibraryVersion() + "\n" +
           HidStackVersion() + "\n\nProgram folder:\n" + ProgramFolderReport();
}

}  // namespace lumora
