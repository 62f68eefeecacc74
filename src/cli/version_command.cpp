#include "cli/version_command.h"

#include <thread>

#include "cli/version_message.h"
#include "device/report_frame.h"

namespace lumora {

namespace {

constexpr std::chrono::milliseconds kPollPause{100};

bool WaitUntilReady(DeviceLink& link) {
    const auto deadline = std::chrono::steady_clock::now() + kReadyLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        link.ClearStatusBlock();
        if (!link.SendPlainCommand(CMD_READ_STATUS)) {
            link.FindDevice();
            link.Handshake();
            link.Handshake();
        } else {
            const Report status = link.statusBlock();
            if (status[4] != 0 || status[5] != 0) {
                return true;
            }
        }
        std::this_thread::sleep_for(kPollPause);
    }
    return false;
}

}  // namespace

bool RunVersion(DeviceLink& link, std::ostream& out, std::ostream& err) {
    if (!WaitUntilReady(link)) {
        err << "The keyboard did not report ready within " << kReadyLimit.count() << " seconds.\n";
        return false;
    }
    // The keyboard answers with two version reports. A report left over from
    // before is consumed first, so it cannot pass for the first one.
    link.WaitResponse();
    link.ReadVersionBlock();
    const Report first = link.versionBlock();
    link.WaitResponse();
    const Report second = link.versionBlock();
    out << VersionMessage(first, second) << '\n';
    return true;
}

}  // namespace lumora
