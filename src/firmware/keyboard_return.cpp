/*
 * Waits after a finished update until the keyboard answers again, then reads its module
 * identities. It tries once a second until kKeyboardReturnWait has passed.
 */
#include "firmware/keyboard_return.h"

#include "firmware/image_transfer.h"

namespace lumora {
namespace {

constexpr std::chrono::seconds kRetryPause{1};

bool ReadIdentitiesOnce(DeviceLink& link, const ProcedureControl& control,
                        ModuleIdentities& identities) {
    VersionReports reports;
    // Each step needs the one before it, so the chain stops at the first failure and identities
    // stays untouched.
    if (!FindKeyboard(link, control, 1) || !HandshakeTwice(link) ||
        !WaitUntilReady(link, control, kReadyPolls) || !ReadVersionReports(link, reports)) {
        return false;
    }
    identities = ModuleIdentities::From(reports.first, reports.second);
    return true;
}

}  // namespace

bool WaitForIdentities(DeviceLink& link, const ProcedureControl& control,
                       ModuleIdentities& identities) {
    if (!control.PauseFor(kFinishDelay)) {
        return false;
    }
    // waited starts at kFinishDelay and adds only the pauses, not the time each try takes. Tries
    // come at waited 3, 4, … 40 seconds, so there are at most 38 of them.
    for (std::chrono::milliseconds waited = kFinishDelay;; waited += kRetryPause) {
        if (ReadIdentitiesOnce(link, control, identities)) {
            return true;
        }
        if (waited >= kKeyboardReturnWait || !control.PauseFor(kRetryPause)) {
            return false;
        }
    }
}

}  // namespace lumora
