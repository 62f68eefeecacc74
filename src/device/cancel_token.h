#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

namespace lumora {

// A flag that ends waits at once: a dialog that closes cancels its worker's
// token, and every wait that took the token returns without waiting out its
// limit. Thread-safe.
class CancelToken {
public:
    void Cancel();
    // Sets the flag alone, waking no wait: async-signal-safe, so that a signal
    // handler can stop a procedure at its next look at the token. A Cancel()
    // from an ordinary thread then ends the waits.
    void MarkCancelled();
    // Arms the token again for a new worker.
    void Reset();
    bool IsCancelled() const;

    // Waits for the duration; false when the token is or becomes cancelled.
    bool SleepFor(std::chrono::milliseconds duration);

    // While the returned object lives, wake is called (on the cancelling
    // thread) when the token is cancelled, so that a wait on another condition
    // can look at the token again.
    class Subscription {
    public:
        Subscription(CancelToken* token, std::function<void()> wake);
        ~Subscription();
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        CancelToken* m_token;
        std::list<std::function<void()>>::iterator m_entry;
    };

private:
    // Atomic, so that a wait may test it while holding its own lock without
    // ordering that lock against m_mutex.
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<std::function<void()>> m_wakers;
};

// How a procedure pauses between two tries: true when the whole pause
// passed, false when it was cancelled. Tests pass one that does not sleep.
using Pause = std::function<bool(std::chrono::milliseconds)>;

// The pause that sleeps on the token (or plainly, without one).
Pause TokenPause(CancelToken* token);

}  // namespace lumora
