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
// A search that retries gives up after ten searches and a wait for ready after
// a hundred polls, about ten seconds each, so that no action waits without end
// for a keyboard that is absent or stuck.
inline constexpr int kKeyboardSearches = 10;
inline constexpr int kReadyPolls = 100;

// Searches for the keyboard up to searches times, a second apart, until it is
// found or the procedure is cancelled.
bool FindKeyboard(DeviceLink& link, const ProcedureControl& control, int searches);

// Handshakes, and once more when the first try fails.
bool HandshakeTwice(DeviceLink& link);

// Polls the keyboard's status until it reports ready, pausing 100 ms between
// polls; a poll that fails (or finds the link closed) opens the keyboard
// again and handshakes twice. maxPolls 0 polls until cancelled, so that a
// keyboard plugged in again is taken up; with a limit, a keyboard that went
// away and is not found again ends the wait at once, as unplugged.
bool WaitUntilReady(DeviceLink& link, const ProcedureControl& control, int maxPolls = 0);

// The keyboard's two answers to the version request, in the order they came.
// Each may take the ordinary response wait; reports answering other commands
// in between are stored and skipped. False when the request was not answered,
// or its second report did not come (OnlyFirstVersionReport): an identity is
// never made of one report.
struct VersionReports {
    Report first{};
    Report second{};
};
bool ReadVersionReports(DeviceLink& link, VersionReports& reports);

}  // namespace lumora
