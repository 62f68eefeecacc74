#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "device/transport.h"

namespace lumora {

// The report transport to the one keyboard the program talks to: finding and
// opening it, one write in flight at a time, a read thread that keeps a read
// pending, and the wait for the next input report.
//
// A write runs on the thread that sends and completes there; g_sendBusy shows
// the other threads that it is in flight.
//
// What used to be process-wide state lives in this object so that tests can
// create a fresh link each time; the program creates exactly one and keeps it
// for the whole run. The flags keep their historical names because the other
// subsystems refer to them.
class HidLink {
public:
    static constexpr std::chrono::milliseconds kSendWait{100};
    static constexpr std::chrono::milliseconds kResponseWait{500};

    // Starts the read thread.
    explicit HidLink(std::unique_ptr<HidTransport> transport);
    // Stops the read thread.
    virtual ~HidLink();
    HidLink(const HidLink&) = delete;
    HidLink& operator=(const HidLink&) = delete;

    // Makes FindDevice consider only this interface path (empty: any).
    void SetPathFilter(std::string path);

    // Searches the transport's interfaces and opens the first keyboard;
    // afterwards g_deviceOpen tells whether one was found.
    void FindDevice();
    void CloseDevice();
    // Writes one report. False (with a debugger message) when no keyboard is
    // open for writing, an earlier write is still in flight after 100 ms or
    // the system refuses the write.
    bool SendReport(const Report& report);
    // Waits up to 500 ms for an input report and consumes it; false when none
    // arrived.
    bool WaitReport(Report& report);
    // The removal of a HID interface: closes the link when it is the
    // keyboard's, comparing paths without regard to letter case.
    void OnDeviceRemoved(const std::string& path);

    // Holding this makes a sequence of sends and waits exclusive across
    // threads. Re-entrant, so command operations may nest.
    std::unique_lock<std::recursive_mutex> LockExchange() {
        return std::unique_lock(m_exchangeMutex);
    }

    // The path of the last interface FindDevice examined (the keyboard's after
    // a successful search).
    std::string devicePath() const;
    // Why the last FindDevice found a keyboard but could not open it.
    enum class OpenProblem { None, NoAccess, Failed };
    OpenProblem openProblem() const;
    // The most recently consumed input report (zero until the first one).
    Report lastResponse() const;
    void ClearLastResponse();

    std::atomic<int> g_deviceOpen{0};
    std::atomic<int> g_sendBusy{0};
    // Non-zero while an input report waits to be consumed (the size of one).
    std::atomic<std::uint32_t> g_responseLength{0};
    // While set, the main panel's periodic handshake is skipped.
    std::atomic<std::uint8_t> g_holdHandshake{0};

private:
    void CloseLocked();
    void ReadThreadProc();

    std::unique_ptr<HidTransport> m_transport;
    std::mutex m_findMutex;  // one search at a time
    std::recursive_mutex m_exchangeMutex;

    mutable std::mutex m_mutex;           // guards everything below
    std::condition_variable m_readEvent;  // a keyboard was opened, or stop
    std::condition_variable m_sendIdle;   // g_sendBusy was cleared
    std::condition_variable m_responseReady;
    std::shared_ptr<HidConnection> m_connection;
    std::string m_pathFilter;
    std::string g_devicePath;
    OpenProblem m_openProblem = OpenProblem::None;
    // Completed input reports not yet consumed, oldest first. The keyboard
    // may answer with two reports back to back (the version reports); a
    // single slot would lose the first whenever the waiting thread is slower
    // than the keyboard.
    std::deque<Report> g_responseBuffer;
    Report m_lastResponse{};
    bool m_stopping = false;

    std::thread m_readThread;
};

}  // namespace lumora
