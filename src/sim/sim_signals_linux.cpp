#include <pthread.h>
#include <signal.h>

#include "sim/sim_signals.h"

namespace lumora {

namespace {

// The signals are taken by the thread that waits for them with sigwait, so
// that acting on them needs nothing async-signal-safe; every thread started
// later inherits the blocked mask.
sigset_t g_taken;
pthread_t g_waiter;

}  // namespace

SimSignals::SimSignals() {
    sigemptyset(&g_taken);
    sigaddset(&g_taken, SIGINT);
    sigaddset(&g_taken, SIGTERM);
    sigaddset(&g_taken, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &g_taken, nullptr);
    g_waiter = pthread_self();
}

SimSignals::Request SimSignals::Next() {
    int signal = 0;
    return sigwait(&g_taken, &signal) == 0 && signal == SIGUSR1 ? Request::Replug : Request::Stop;
}

void SimSignals::Wake() {
    pthread_kill(g_waiter, SIGTERM);
}

}  // namespace lumora
