#pragma once

#include <thread>

#include "device/cancel_token.h"
#include "platform/stop_signal_pipe.h"

namespace lumora {

// While a StopSignals lives, SIGINT, SIGTERM and SIGHUP no longer end the
// process: the first of them cancels the token, so that a transfer stops at
// its next report and a wait ends at once, while the rest of a command runs
// on; a second one ends the process at once, as its default would. Only one
// may live at a time.
class StopSignals {
public:
    explicit StopSignals(CancelToken& token);
    // Puts the earlier dispositions back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived first, 0 while none has.
    static int Received();

    // The exit status of a command that ended with status: 128 plus the
    // signal's number when a signal arrived and the command did not succeed.
    static int ExitStatus(int status);

private:
    StopSignalPipe m_pipe;
    // Cancels the token outside the handler: waking the waits takes locks.
    std::thread m_canceller;
};

}  // namespace lumora
