/*
 * Builds the session work behind `list --details`: it reads the touch count, sleep time and module
 * identities into the caller's KeyboardDetails. It stops at the first failure, with its sentence
 * on err. details is captured by reference and must outlive the work.
 */
#include "cli/list_probe.h"

#include "cli/failure_sentence.h"
#include "cli/version_command.h"
#include "device/report_frame.h"

namespace lumora {

SessionWork ProbeWork(KeyboardDetails& details) {
    return {[&details](DeviceLink& link, std::ostream&, std::ostream& err) {
        if (!link.SendPlainCommand(CMD_READ_COUNT)) {
            err << FailureSentence("Reading the touch count", HidLink::lastError()) << '\n';
            return false;
        }
        details.touchCount = link.touchCount();
        if (!link.GetSleepTime(details.sleepTime)) {
            err << FailureSentence("Reading the sleep time", HidLink::lastError()) << '\n';
            return false;
        }
        return ReadIdentities(link, {}, details.identities, err);
    }};
}

}  // namespace lumora
