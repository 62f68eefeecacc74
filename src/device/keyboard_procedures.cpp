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

bool FindKeyboard(DeviceLink& link, const ProcedureControl& control, int searches) {
    for (int search = 1;; ++search) {
        link.FindDevice();
        if (link.g_deviceOpen != 0) {
            return true;
        }
        if (search >= searches || !control.PauseFor(kSearchRetryPause)) {
            RecordLinkFailure(control.Cancelled() ? LinkFailure::Cancelled : LinkFailure::NotOpen);
            return false;
        }
    }
}

bool HandshakeTwice(DeviceLink& link) {
    return link.Handshake() || link.Handshake();
}

namespace {

bool Gone(const LinkError& error) {
    return error.failure == LinkFailure::Unplugged;
}

}  // namespace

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
            const LinkError lost = open ? LastLinkFailure() : link.ClosedFailure();
            link.FindDevice();
            if (maxPolls != 0 && Gone(lost) && link.g_deviceOpen == 0) {
                RecordLinkFailure(lost);
                return false;
            }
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
    if (!link.ReadVersionBlock()) {
        return false;
    }
    reports.first = link.versionBlock();
    Report second;
    const int result =
        link.WaitResponse(CMD_READ_VERSION, HidLink::kResponseWait, nullptr, &second);
    if (result == kStatusAccepted) {
        reports.second = second;
        return true;
    }
    const LinkError error = LastLinkFailure();
    if (error.failure == LinkFailure::NoAnswer || error.failure == LinkFailure::OtherAnswer) {
        RecordLinkFailure(LinkFailure::OnlyFirstVersionReport, CMD_READ_VERSION);
    }
    return false;
}

}  // namespace lumora
