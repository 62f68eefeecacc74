#include "cli/firmware_verify.h"

#include <sstream>
#include <string>

#include "cli/version_command.h"
#include "firmware/image_transfer.h"

namespace lumora {

namespace {

constexpr std::chrono::seconds kRetryPause{1};

// The keyboard may vanish while it puts the image in place: each try finds
// it, handshakes, waits until it is ready and reads the identities. The
// reasons of failed tries are of no interest.
bool WaitForIdentities(DeviceLink& link, const ProcedureControl& control,
                       ModuleIdentities& identities) {
    if (!control.PauseFor(kFinishDelay)) {
        return false;
    }
    for (std::chrono::milliseconds waited = kFinishDelay;; waited += kRetryPause) {
        std::ostringstream ignored;
        if (FindKeyboard(link, control, 1) && HandshakeTwice(link) &&
            ReadIdentities(link, control, identities, ignored)) {
            return true;
        }
        if (waited >= kVerifyWait || !control.PauseFor(kRetryPause)) {
            return false;
        }
    }
}

}  // namespace

bool VerifyIdentity(DeviceLink& link, ImageModule module, std::string_view identityText,
                    const ProcedureControl& control, std::ostream& out, std::ostream& err) {
    ModuleIdentities identities;
    if (!WaitForIdentities(link, control, identities)) {
        err << "The keyboard did not answer within " << kVerifyWait.count()
            << " seconds after the update, so its new identity could not be checked.\n";
        return false;
    }
    const ModuleIdentity& now =
        module == ImageModule::Bluetooth ? identities.bluetooth : identities.mainboard;
    if (identities.Unknown() || now.IdentityText() != identityText) {
        err << "The " << ModuleName(module) << " reports "
            << (identities.Unknown() ? std::string("no identity") : now.IdentityText())
            << " after the update, not the image's " << identityText << ".\n";
        return false;
    }
    out << "The " << ModuleName(module) << " now reports " << identityText << ".\n";
    return true;
}

}  // namespace lumora
