#include "cli/where_fields.h"

#include "cli/result_fields.h"
#include "platform/program_folder.h"
#include "platform/program_folder_report.h"

namespace lumora {

namespace {

const char* FolderReasonWord(FolderReason reason) {
    switch (reason) {
        case FolderReason::Override:
            return "override";
        case FolderReason::HoldsAppIni:
            return "holds-app-ini";
        case FolderReason::Writable:
            return "writable";
        case FolderReason::Installed:
            return "installed";
        case FolderReason::NotWritable:
            return "not-writable";
        case FolderReason::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace

void RecordWhereFields() {
    const ProgramFolderChoice choice = ProgramFolderInUse();
    nlohmann::json defaults = nlohmann::json::array();
    for (const std::filesystem::path& file : AdministratorSettingsFiles()) {
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            defaults.push_back(file.string());
        }
    }
    RecordField("folder", choice.folder.string());
    RecordField("why", FolderReasonWord(choice.reason));
    RecordField("explanation", FolderChoiceReason(choice));
    RecordField("administratorDefaults", std::move(defaults));
}

}  // namespace lumora
