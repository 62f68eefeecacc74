#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/cancel_token.h"
#include "device/keyboard_lock.h"
#include "device/link_failure.h"
#include "device/transport.h"

namespace lumora {

// The report transport to the one keyboard the program talks to: finding and
// opening it, one write in flight at a time, a read thread that keeps a read
// pending, and the wait for the next input report.
//
// A write runs on the thread that sends and completes there; g_sendBusy shows
// the other threads that it is in flight. The read thread blocks in the
// connection's read until a report arrives or the link lets the connection go,
// so an idle link never wakes and a close ends every wait at once.
//
// All of the link's state lives in this object, so that tests can create a
// fresh link each time; the program creates exactly one and keeps it for the
// whole run. The public g_ flags are read directly by the device procedures,
// the main panel and the firmware dialog.
//
// Like errno, each failing operation records why it failed for the calling
// thread (RecordLinkFailure); lastError() gives it back.
class HidLink {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSendWait{100};
    static constexpr std::chrono::milliseconds kResponseWait{500};
    // How long an exchange waits for another program to let go of the
    // keyboard (see KeyboardLock).
    static constexpr std::chrono::milliseconds kKeyboardLockWait{2000};

    // Starts the read thread.
    explicit HidLink(std::unique_ptr<HidTransport> transport);
    // Stops the read thread.
    virtual ~HidLink();
    HidLink(const HidLink&) = delete;
    HidLink& operator=(const HidLink&) = delete;

    // Makes FindDevice consider only this interface path (empty: any).
    void SetPathFilter(std::string path);

    // Searches the transport's interfaces and opens the first keyboard;
    // afterwards g_deviceOpen tells whether one was found. Reports of an
    // earlier connection are forgotten.
    void FindDevice();
    void CloseDevice();
    // Writes one report. False (with a debugger message) when no keyboard is
    // open for writing, an earlier write is still in flight after 100 ms or
    // the system refuses the write.
    bool SendReport(const Report& report);
    // Takes the oldest unconsumed input report, waiting for one until the
    // deadline. False when none arrived, the link was closed or reopened
    // meanwhile (at once), or cancel was cancelled (at once).
    bool WaitReport(Report& report, Clock::time_point deadline, CancelToken* cancel = nullptr);
    // Takes every unconsumed input report without waiting, oldest first.
    std::vector<Report> TakeQueued();
    // The removal of a HID interface: closes the link when it is the
    // keyboard's, comparing paths without regard to letter case.
    void OnDeviceRemoved(const std::string& path);

    // Makes a sequence of sends and waits exclusive across threads and, for a
    // keyboard other programs can reach, across programs; tells the read
    // thread that a command waits for its answer. Re-entrant, so command
    // operations may nest; the outermost one takes the keyboard's lock,
    // waiting up to keyboardWait, and held() tells whether it got it.
    class ExchangeLock {
    public:
        ExchangeLock(HidLink& link, std::chrono::milliseconds keyboardWait);
        ~ExchangeLock();
        ExchangeLock(const ExchangeLock&) = delete;
        ExchangeLock& operator=(const ExchangeLock&) = delete;

        bool held() const { return m_held; }
        // The program that kept the keyboard when held() is false.
        const std::string& holder() const { return m_holder; }

    private:
        HidLink& m_link;
        bool m_held = true;
        std::string m_holder;
    };
    ExchangeLock LockExchange() { return ExchangeLock(*this, m_keyboardLockWait); }
    ExchangeLock LockExchange(std::chrono::milliseconds keyboardWait) {
        return ExchangeLock(*this, keyboardWait);
    }
    // The wait of LockExchange() without an argument (tests shorten it).
    void SetKeyboardLockWait(std::chrono::milliseconds wait) { m_keyboardLockWait = wait; }

    // The path of the last interface FindDevice examined (the keyboard's after
    // a successful search).
    std::string devicePath() const;
    // Why the last FindDevice found a keyboard but could not open it.
    enum class OpenProblem { None, NoAccess, Failed };
    OpenProblem openProblem() const;

    // Why the calling thread's last failed operation failed.
    static LinkError lastError();
    // Why no keyboard is open: it went away (an emulator: closed its socket)
    // or none was opened since.
    LinkError ClosedFailure() const;

    std::atomic<int> g_deviceOpen{0};
    std::atomic<int> g_sendBusy{0};
    // Non-zero while an input report waits to be consumed (the size of one).
    std::atomic<std::uint32_t> g_responseLength{0};
    // While set, the main panel's periodic handshake is skipped.
    std::atomic<std::uint8_t> g_holdHandshake{0};

protected:
    // Called on the read thread with each count report that arrives while no
    // command waits, instead of queueing it: the keyboard reports its touches
    // by itself, and the gauge should follow at once. Set before FindDevice.
    void SetIdleCountHandler(std::function<void(const Report&)> handler);
    // Ends the read thread; derived classes call it first in their destructor
    // so that the thread never calls into a half-destroyed object.
    void StopReading();

private:
    LinkError ClosedFailureLocked() const;
    // The keyboard at the current path went away.
    LinkError GoneFailureLocked() const;
    void CloseLocked();
    void ReadThreadProc();
    void QueueLocked(const Report& report);

    std::unique_ptr<HidTransport> m_transport;
    // Exchanges and searches, one at a time. The keyboard lock and whether
    // this link holds it belong to the thread that holds this mutex.
    std::recursive_mutex m_exchangeMutex;
    std::unique_ptr<KeyboardLock> m_keyboardLock;
    bool m_keyboardLockHeld = false;
    std::chrono::milliseconds m_keyboardLockWait = kKeyboardLockWait;

    mutable std::mutex m_mutex;           // guards everything below
    std::condition_variable m_readEvent;  // a keyboard was opened, or stop
    std::condition_variable m_sendIdle;   // g_sendBusy was cleared
    std::condition_variable m_responseReady;
    std::shared_ptr<HidConnection> m_connection;
    // Changes whenever the connection is let go or replaced, so that a wait
    // or a read outcome can tell that it belongs to an earlier one.
    std::uint64_t m_generation = 0;
    bool m_removed = false;  // the last close was an unplug
    int m_exchanging = 0;    // ExchangeLocks held
    std::string m_pathFilter;
    std::string g_devicePath;
    OpenProblem m_openProblem = OpenProblem::None;
    // Completed input reports not yet consumed, oldest first. The keyboard
    // may answer with two reports back to back (the version reports); a
    // single slot would lose the first whenever the waiting thread is slower
    // than the keyboard.
    std::deque<Report> g_responseBuffer;
    std::function<void(const Report&)> m_idleCountHandler;
    bool m_stopping = false;

    std::thread m_readThread;
};

}  // namespace lumora
