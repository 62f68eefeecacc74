#include "device/cancel_token.h"

#include <thread>

namespace lumora {

void CancelToken::Cancel() {
    m_cancelled = true;
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
    for (const auto& wake : m_wakers) {
        wake();
    }
}

// A lock would make the store unsafe in a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);

void CancelToken::MarkCancelled() {
    m_cancelled = true;
}

void CancelToken::Reset() {
    m_cancelled = false;
}

bool CancelToken::IsCancelled() const {
    return m_cancelled;
}

bool CancelToken::SleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, duration, [this] { return m_cancelled.load(); });
}

CancelToken::Subscription::Subscription(CancelToken* token, std::function<void()> wake)
    : m_token(token) {
    if (m_token != nullptr) {
        std::lock_guard lock(m_token->m_mutex);
        m_entry = m_token->m_wakers.insert(m_token->m_wakers.end(), std::move(wake));
    }
}

CancelToken::Subscription::~Subscription() {
    if (m_token != nullptr) {
        std::lock_guard lock(m_token->m_mutex);
        m_token->m_wakers.erase(m_entry);
    }
}

Pause TokenPause(CancelToken* token) {
    if (token == nullptr) {
        return [](std::chrono::milliseconds duration) {
            std::this_thread::sleep_for(duration);
            return true;
        };
    }
    return [token](std::chrono::milliseconds duration) { return token->SleepFor(duration); };
}

}  // namespace lumora
