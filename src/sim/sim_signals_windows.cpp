#include <windows.h>

#include "sim/sim_signals.h"

namespace lumora {

namespace {

// Set, and never reset, by the console's stop events and by Wake.
HANDLE g_stop = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD) {
    SetEvent(g_stop);
    return TRUE;
}

}  // namespace

SimSignals::SimSignals() {
    g_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

SimSignals::Request SimSignals::Next() {
    WaitForSingleObject(g_stop, INFINITE);
    return Request::Stop;
}

void SimSignals::Wake() {
    SetEvent(g_stop);
}

}  // namespace lumora
