#pragma once

#include <functional>
#include <thread>

#include "device/cancel_token.h"

namespace lumora {

// The main panel's connect worker: runs an attempt on its own thread, then again
// every 100 ms, until an attempt succeeds or the search is stopped.
class ConnectWorker {
public:
    ConnectWorker() = default;
    ~ConnectWorker();
    ConnectWorker(const ConnectWorker&) = delete;
    ConnectWorker& operator=(const ConnectWorker&) = delete;

    // Starts the search; attempt returns true when the keyboard is connected. Its
    // waits take the token, which Stop cancels.
    void Start(std::function<bool(CancelToken&)> attempt);
    // Ends the search and returns when the thread has ended: the pause between two
    // attempts and every wait on the token end at once. Harmless when not running.
    void Stop();

private:
    CancelToken m_cancel;
    std::thread m_thread;
};

}  // namespace lumora
