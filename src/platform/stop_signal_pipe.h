#pragma once

namespace lumora {

// While a StopSignalPipe lives, SIGINT, SIGTERM and SIGHUP no longer end the
// process: the first of them writes a byte to a pipe, which its owner reads
// outside the handler (a thread, or the windows' event loop); a second one
// ends the process at once, as its default would. Only one may live at a time.
// On Windows the console's Ctrl+C counts as SIGINT, and Ctrl+Break, closing
// the console, logging off and shutting down as SIGTERM; there is no pipe,
// and AwaitSignal is the way to take them.
class StopSignalPipe {
public:
    // onFirstSignal, when given, runs inside the handler of the first signal,
    // so it must be async-signal-safe.
    explicit StopSignalPipe(void (*onFirstSignal)() = nullptr);
    // Calls Release() when that has not happened yet.
    ~StopSignalPipe();
    StopSignalPipe(const StopSignalPipe&) = delete;
    StopSignalPipe& operator=(const StopSignalPipe&) = delete;

    // False when no pipe could be made: the signals then end the process as before.
    bool Installed() const { return m_installed; }
    // The end that becomes readable when a signal arrives or Release() wakes
    // it; -1 on Windows.
    int ReadEnd() const { return m_readEnd; }
    // Blocks for the next byte: true for a signal, false for Release()'s wake
    // (and for a pipe that failed).
    bool AwaitSignal() const;
    // Puts the earlier dispositions back and wakes the reader once with false.
    void Release();

    // The signal that arrived first, 0 while none has.
    static int Received();

private:
    int m_readEnd = -1;
    bool m_installed = false;
    bool m_released = false;
};

}  // namespace lumora
