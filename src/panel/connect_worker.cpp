/*
 * Repeats a connect attempt on one background thread, pausing 100 ms between failures on the
 * cancel token.
 */
#include "panel/connect_worker.h"

#include <chrono>

namespace lumora {
namespace {

constexpr auto kSearchPeriod = std::chrono::milliseconds(100);

}  // namespace

ConnectWorker::~ConnectWorker() {
    Stop();
}

void ConnectWorker::Start(std::function<bool(CancelToken&)> attempt) {
    Stop();
    // Stop left the token cancelled; without this reset the new loop would end after its first
    // attempt.
    m_cancel.Reset();
    m_thread = std::thread([this, attempt = std::move(attempt)] {
        // Ends when an attempt returns true or SleepFor returns false.
        while (!attempt(m_cancel) && m_cancel.SleepFor(kSearchPeriod)) {
        }
    });
}

void ConnectWorker::Stop() {
    m_cancel.Cancel();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

}  // namespace lumora
