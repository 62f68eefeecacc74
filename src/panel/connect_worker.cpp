#include "panel/connect_worker.h"

#include <chrono>

namespace lumora {
namespace {

constexpr auto kSearchPeriod = std::chrono::milliseconds(100);

}  // namespace

ConnectWorker::~ConnectWorker() {
    Stop();
}

void ConnectWorker::Start(std::function<bool()> attempt) {
    Stop();
    m_connectRunning = true;
    m_thread = std::thread([this, attempt = std::move(attempt)] { ConnectThreadProc(attempt); });
}

void ConnectWorker::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_connectRunning = false;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ConnectWorker::ConnectThreadProc(const std::function<bool()>& attempt) {
    std::unique_lock lock(m_mutex);
    while (m_connectRunning) {
        lock.unlock();
        if (attempt()) {
            return;
        }
        lock.lock();
        m_wake.wait_for(lock, kSearchPeriod, [this] { return !m_connectRunning; });
    }
}

}  // namespace lumora
