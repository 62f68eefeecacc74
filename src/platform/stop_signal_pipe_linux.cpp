#include "platform/stop_signal_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace lumora {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// What the handler writes to the pipe; Release() writes kEnd.
constexpr char kSignal = 1;
constexpr char kEnd = 0;

// The handler can reach nothing but these.
std::atomic<int> g_received{0};
std::atomic<void (*)()> g_onFirstSignal{nullptr};
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kStopSignals)];

static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<void (*)()>::is_always_lock_free);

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
    if (void (*onFirst)() = g_onFirstSignal.load()) {
        onFirst();
    }
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &kSignal, 1);
    errno = savedErrno;
}

}  // namespace

StopSignalPipe::StopSignalPipe(void (*onFirstSignal)()) {
    g_received = 0;
    g_onFirstSignal = onFirstSignal;
    if (pipe2(g_pipe, O_CLOEXEC) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    m_readEnd = g_pipe[0];
    m_installed = true;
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

StopSignalPipe::~StopSignalPipe() {
    if (!Installed()) {
        return;
    }
    Release();
    for (int& fd : g_pipe) {
        close(fd);
        fd = -1;
    }
    g_onFirstSignal = nullptr;
}

bool StopSignalPipe::AwaitSignal() const {
    char byte = kEnd;
    for (;;) {
        const ssize_t got = read(m_readEnd, &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got == 1 && byte == kSignal;
    }
}

void StopSignalPipe::Release() {
    if (!Installed() || m_released) {
        return;
    }
    m_released = true;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
    }
    while (write(g_pipe[1], &kEnd, 1) < 0 && errno == EINTR) {
    }
}

int StopSignalPipe::Received() {
    return g_received;
}

}  // namespace lumora
