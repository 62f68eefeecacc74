#include "cli/version_command.h"

#include "cli/command_fields.h"
#include "cli/failure_sentence.h"
#include "cli/result_fields.h"
#include "resources/catalogue_texts.h"
#include "resources/ids/message_ids.h"

namespace lumora {

bool ReadIdentities(DeviceLink& link, const ProcedureControl& control, ModuleIdentities& identities,
                    std::ostream& err) {
    if (!WaitUntilReady(link, control, kReadyPolls)) {
        err << FailureSentence("Waiting for the keyboard to be ready", HidLink::lastError())
            << '\n';
        return false;
    }
    VersionReports reports;
    if (!ReadVersionReports(link, reports)) {
        err << FailureSentence("Reading the firmware versions", HidLink::lastError()) << '\n';
        return false;
    }
    identities = ModuleIdentities::From(reports.first, reports.second);
    RecordField("modules", IdentitiesFields(identities));
    return true;
}

bool RunVersion(DeviceLink& link, std::ostream& out, std::ostream& err) {
    ModuleIdentities identities;
    if (!ReadIdentities(link, {}, identities, err)) {
        return false;
    }
    out << VersionMessage(identities, CatalogueText(kMessageVersionHeader, Language::English),
                          CatalogueText(kMessageVersionUnknown, Language::English))
        << '\n';
    return true;
}

}  // namespace lumora
