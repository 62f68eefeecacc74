#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>

#include "platform/stop_signal_pipe.h"

namespace lumora {

namespace {

// How long closing the console, logging off or shutting down waits for the
// command to end before Windows ends the process anyway.
constexpr std::chrono::seconds kEndingGrace{5};

// The console calls the handler on a thread of its own, so it may lock.
std::atomic<int> g_received{0};
std::atomic<void (*)()> g_onFirstSignal{nullptr};
std::mutex g_mutex;
std::condition_variable g_changed;
std::deque<bool> g_queue;  // true for a signal, false for Release()'s wake
bool g_released = false;

void Push(bool signal) {
    {
        std::lock_guard lock(g_mutex);
        g_queue.push_back(signal);
    }
    g_changed.notify_all();
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    const int signal = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
    int none = 0;
    if (!g_received.compare_exchange_strong(none, signal)) {
        return FALSE;  // the second one: the default handler ends the process
    }
    if (void (*onFirst)() = g_onFirstSignal.load()) {
        onFirst();
    }
    Push(true);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // The process ends when this returns: the command gets a moment to stop.
        std::unique_lock lock(g_mutex);
        g_changed.wait_for(lock, kEndingGrace, [] { return g_released; });
    }
    return TRUE;
}

}  // namespace

StopSignalPipe::StopSignalPipe(void (*onFirstSignal)()) {
    g_received = 0;
    g_onFirstSignal = onFirstSignal;
    {
        std::lock_guard lock(g_mutex);
        g_queue.clear();
        g_released = false;
    }
    m_installed = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
}

StopSignalPipe::~StopSignalPipe() {
    if (!Installed()) {
        return;
    }
    Release();
    g_onFirstSignal = nullptr;
}

bool StopSignalPipe::AwaitSignal() const {
    std::unique_lock lock(g_mutex);
    g_changed.wait(lock, [] { return !g_queue.empty(); });
    const bool signal = g_queue.front();
    g_queue.pop_front();
    return signal;
}

void StopSignalPipe::Release() {
    if (!Installed() || m_released) {
        return;
    }
    m_released = true;
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    {
        std::lock_guard lock(g_mutex);
        g_released = true;
    }
    Push(false);
}

int StopSignalPipe::Received() {
    return g_received;
}

}  // namespace lumora
