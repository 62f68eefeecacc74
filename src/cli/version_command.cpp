#include "cli/version_command.h"

#include "cli/failure_sentence.h"
#include "device/keyboard_procedures.h"
#include "resources/catalogue_texts.h"

namespace lumora {

bool RunVersion(DeviceLink& link, std::ostream& out, std::ostream& err) {
    if (!WaitUntilReady(link, {}, kReadyPolls)) {
        err << FailureSentence("Waiting for the keyboard to be ready", HidLink::lastError())
            << '\n';
        return false;
    }
    VersionReports reports;
    if (!ReadVersionReports(link, reports)) {
        err << FailureSentence("Reading the firmware versions", HidLink::lastError()) << '\n';
        return false;
    }
    out << VersionMessage(ModuleIdentities::From(reports.first, reports.second),
                          CatalogueText(387, Language::English),
                          CatalogueText(388, Language::English))
        << '\n';
    return true;
}

}  // namespace lumora
