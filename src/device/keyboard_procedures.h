#pragma once

#include <chrono>

#include "device/cancel_token.h"
#include "device/device_link.h"
#include "device/module_identity.h"

namespace lumora {

// The steps every device action takes before its own work, shared by the
// firmware/layout worker and lumoractl. Each returns true on success and
// leaves the reason of a failure in HidLink::lastError().

// How a procedure is stopped and how it pauses between two tries. Without a
// pause, it sleeps on the token.
struct ProcedureControl {
    CancelToken* cancel = nullptr;
    Pause pause;

    bool Cancelled() const { return cancel != nullptr && cancel->IsCancelled(); }
    // False when cancelled before or during the pause.
    bool PauseFor(std::chrono::milliseconds duration) const;
};

inline constexpr std::chrono::milliseconds kSearchRetryPause{1000};
inline constexpr std::chrono::milliseconds kReadyPollPause{100};
// The keyboard sends its second version report right behind the first; a
// keyboard that sends only one costs no more than this.
inline constexpr std::chrono::milliseconds kSecondVersionWait{50};

// Searches for the keyboard; with retry, again every second until it is
// found or the procedure is cancelled.
bool FindKeyboard(DeviceLink& link, const ProcedureControl& control, bool retry);

// Handshakes, and once more when the first try fails.
bool HandshakeTwice(DeviceLink& link);

// Polls the keyboard's status until it reports ready, pausing 100 ms between
// polls; a poll that fails (or finds the link closed) opens the keyboard
// again and handshakes twice. maxPolls 0 polls until cancelled.
bool WaitUntilReady(DeviceLink& link, const ProcedureControl& control, int maxPolls = 0);

// The keyboard's two version reports, as the version request left them in
// the version block: when no second report comes, the second equals the
// first. False when the request itself was not answered.
struct VersionReports {
    Report first{};
    Report second{};
};
bool ReadVersionReports(DeviceLink& link, VersionReports& reports);

}  // namespace lumora
