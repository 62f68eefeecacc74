#include "cli/stop_signals.h"

#include <atomic>

namespace lumora {

namespace {

// The token the handler marks; it can reach nothing else.
std::atomic<CancelToken*> g_token{nullptr};

static_assert(std::atomic<CancelToken*>::is_always_lock_free);

void MarkTokenCancelled() {
    g_token.load()->MarkCancelled();
}

// What the first signal's handler calls, marking token.
void (*MarkingCancelled(CancelToken& token))() {
    g_token = &token;
    return MarkTokenCancelled;
}

}  // namespace

StopSignals::StopSignals(CancelToken& token) : m_pipe(MarkingCancelled(token)) {
    if (!m_pipe.Installed()) {
        return;
    }
    m_canceller = std::thread([this, &token] {
        while (m_pipe.AwaitSignal()) {
            token.Cancel();
        }
    });
}

StopSignals::~StopSignals() {
    if (!m_canceller.joinable()) {
        return;
    }
    m_pipe.Release();
    m_canceller.join();
}

int StopSignals::Received() {
    return StopSignalPipe::Received();
}

int StopSignals::ExitStatus(int status) {
    const int signal = StopSignalPipe::Received();
    return signal != 0 && status != 0 ? 128 + signal : status;
}

}  // namespace lumora
