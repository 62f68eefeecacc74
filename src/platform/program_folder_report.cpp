#include "platform/program_folder_report.h"

#include "platform/program_folder.h"

namespace lumora {

std::string FolderChoiceReason(const ProgramFolderChoice& choice) {
    const std::string own = choice.executableFolder.string();
    switch (choice.reason) {
        case FolderReason::Override:
            return "This folder was set for this run.";
        case FolderReason::HoldsAppIni:
            return "Portable: the program's own folder holds app.ini.";
        case FolderReason::Writable:
            return "Portable: this user may write to the program's own folder.";
        case FolderReason::Installed:
            return "Per user: the program in " + own +
                   " is installed, so each user keeps their files in their own folder.";
        case FolderReason::NotWritable:
            return "Per user: this user may not write to the program's own folder " + own + ".";
        case FolderReason::Unknown:
            break;
    }
    return "No folder: neither the program's own folder nor a per-user folder could be found, "
           "so no file is read or written.";
}

namespace {

std::string AdministratorDefaults() {
    std::string present;
    std::string lookedFor;
    for (const std::filesystem::path& file : AdministratorSettingsFiles()) {
        std::error_code error;
        std::string& list = std::filesystem::exists(file, error) ? present : lookedFor;
        list += (list.empty() ? "" : ", ") + file.string();
    }
    if (!present.empty()) {
        return "Administrator defaults for keys that app.ini lacks: " + present + ".";
    }
    return lookedFor.empty() ? "Administrator defaults: none."
                             : "Administrator defaults: none (looked for " + lookedFor + ").";
}

}  // namespace

std::string ProgramFolderReport() {
    const ProgramFolderChoice choice = ProgramFolderInUse();
    return choice.folder.string() + "\n" + FolderChoiceReason(choice) + "\n" +
           AdministratorDefaults() + "\n";
}

}  // namespace lumora
