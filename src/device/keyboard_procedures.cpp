#include "device/keyboard_procedures.h"

#include "device/report_frame.h"
#include "platform/debug_output.h"

namespace lumora {

bool ProcedureControl::PauseFor(std::chrono::milliseconds duration) const {
    if (Cancelled()) {
        return false;
    }
    return pause ? pause(duration) && !Cancelled() : TokenPause(cancel)(duration);
}

bool FindKeyboard(DeviceLink& link, const ProcedureControl& control, bool retry) {
    for (;;) {
        link.FindDevice();
        if (link.g_deviceOpen != 0) {
            return true;
        }
        if (!retry || !control.PauseFor(kSearchRetryPause)) {
            RecordLinkFailure(control.Cancelled() ? LinkFailure::Cancelled : LinkFailure::NotOpen);
            return false;
        }
    }
}

bool HandshakeTwice(DeviceLink& link) {
    return link.Handshake() || link.Handshake();
}

bool WaitUntilReady(DeviceLink& link, const ProcedureControl& control, int maxPolls) {
    for (int poll = 1;; ++poll) {
        if (control.Cancelled()) {
            RecordLinkFailure(LinkFailure::Cancelled);
            return false;
        }
        link.ClearStatusBlock();
        const bool open = link.g_deviceOpen != 0;
        if (!open) {
            DebugOutput("Can't find device!");
        }
        if (!open || !link.SendPlainCommand(CMD_READ_STATUS)) {
            link.FindDevice();
            link.Handshake();
            link.Handshake();
        } else if (ResponseReport(link.statusBlock()).ready()) {
            return true;
        }
        if (poll == maxPolls) {
            RecordLinkFailure(LinkFailure::NotReady, CMD_READ_STATUS);
            return false;
        }
        if (!control.PauseFor(kReadyPollPause)) {
            RecordLinkFailure(LinkFailure::Cancelled);
            return false;
        }
    }
}

bool ReadVersionReports(DeviceLink& link, VersionReports& reports) {
    // Held throughout, so the second report is queued for this wait instead
    // of being taken by anyone else.
    auto exchange = link.LockExchange();
    const bool answered = link.ReadVersionBlock();
    reports.first = link.versionBlock();
    if (answered) {
        link.WaitResponse(CMD_READ_VERSION, kSecondVersionWait);
    }
    reports.second = link.versionBlock();
    return answered;
}

}  // namespace lumora
