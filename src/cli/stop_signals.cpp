#include "cli/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace lumora {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// What the handler writes to the canceller; the destructor writes kEnd.
constexpr char kCancel = 1;
constexpr char kEnd = 0;

// The handler can reach nothing but these.
std::atomic<int> g_received{0};
std::atomic<CancelToken*> g_token{nullptr};
int g_wakePipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kStopSignals)];

static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<CancelToken*>::is_always_lock_free);

void OnStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    if (!g_received.compare_exchange_strong(none, signal)) {
        // The second signal: its default disposition takes over once the
        // handler returns and unblocks it.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
        raise(signal);
        errno = savedErrno;
        return;
    }
    g_token.load()->MarkCancelled();
    [[maybe_unused]] const ssize_t written = write(g_wakePipe[1], &kCancel, 1);
    errno = savedErrno;
}

void WriteWake(char byte) {
    while (write(g_wakePipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace

StopSignals::StopSignals(CancelToken& token) {
    g_received = 0;
    g_token = &token;
    if (pipe2(g_wakePipe, O_CLOEXEC) != 0) {
        // Without the pipe the signals end the process as before.
        g_wakePipe[0] = g_wakePipe[1] = -1;
        return;
    }
    m_canceller = std::thread([&token] {
        char byte = kEnd;
        for (;;) {
            const ssize_t got = read(g_wakePipe[0], &byte, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got != 1 || byte == kEnd) {
                return;
            }
            token.Cancel();
        }
    });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &action, &g_previous[i]);
    }
}

StopSignals::~StopSignals() {
    if (!m_canceller.joinable()) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
    }
    WriteWake(kEnd);
    m_canceller.join();
    for (int& fd : g_wakePipe) {
        close(fd);
        fd = -1;
    }
    g_token = nullptr;
}

int StopSignals::Received() {
    return g_received;
}

int StopSignals::ExitStatus(int status) {
    const int signal = g_received;
    return signal != 0 && status != 0 ? 128 + signal : status;
}

}  // namespace lumora
