/*
 * Confirms after an update that the updated module reports the identity the image's name promised.
 * It waits for the keyboard to answer again, picks the Bluetooth or the mainboard identity, and
 * compares its text. A timeout, unknown identities or a different text fails with one sentence on
 * err.
 */
#include "cli/firmware_verify.h"

#include <string>

#include "firmware/keyboard_return.h"

namespace lumora {

bool VerifyIdentity(DeviceLink& link, ImageModule module, std::string_view identityText,
                    const ProcedureControl& control, std::ostream& out, std::ostream& err) {
    ModuleIdentities identities;
    if (!WaitForIdentities(link, control, identities)) {
        err << "The keyboard did not answer within " << kKeyboardReturnWait.count()
            << " seconds after the update, so its new identity could not be checked.\n";
        return false;
    }
    const ModuleIdentity& now =
        module == ImageModule::Bluetooth ? identities.bluetooth : identities.mainboard;
    // Unknown identities fail even before the texts are compared, and the message then says no
    // identity.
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
