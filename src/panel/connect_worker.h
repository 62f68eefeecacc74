#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lumora {

// The main panel's connect worker: runs an attempt on its own thread, then again
// every 100 ms, until an attempt succeeds or the search is stopped.
class ConnectWorker {
public:
    ConnectWorker() = default;
    ~ConnectWorker();
    ConnectWorker(const ConnectWorker&) = delete;
    ConnectWorker& operator=(const ConnectWorker&) = delete;

    // Starts the search; attempt returns true when the keyboard is connected.
    void Start(std::function<bool()> attempt);
    // Ends the search and returns when the thread has ended: a waiting worker wakes
    // at once, one inside an attempt ends after it. Harmless when not running.
    void Stop();

private:
    void ConnectThreadProc(const std::function<bool()>& attempt);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_connectRunning = false;
    std::thread m_thread;
};

}  // namespace lumora
