#include "device/hid_link.h"

#include "device/keyboard_identity.h"
#include "device/report_frame.h"
#include "device/socket_transport.h"
#include "device/timer_slack.h"
#include "platform/debug_output.h"

namespace lumora {

namespace {

// The pause after a failed read, so that a broken device is not read in a
// tight loop.
constexpr std::chrono::milliseconds kFailedReadPause{100};

// Unconsumed input reports kept at most; beyond that the oldest is dropped,
// so a keyboard that talks while nobody listens cannot grow the queue.
constexpr std::size_t kMaxQueuedReports = 16;

}  // namespace

HidLink::HidLink(std::unique_ptr<HidTransport> transport)
    : m_transport(std::move(transport)), m_readThread(&HidLink::ReadThreadProc, this) {}

HidLink::~HidLink() {
    StopReading();
}

void HidLink::StopReading() {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_stopping = true;
        if (m_connection != nullptr) {
            m_connection->Interrupt();
        }
    }
    m_readEvent.notify_all();
    m_responseReady.notify_all();
    m_readThread.join();
}

void HidLink::SetPathFilter(std::string path) {
    std::lock_guard lock(m_mutex);
    m_pathFilter = std::move(path);
}

void HidLink::SetIdleCountHandler(std::function<void(const Report&)> handler) {
    std::lock_guard lock(m_mutex);
    m_idleCountHandler = std::move(handler);
}

LinkError HidLink::lastError() {
    return LastLinkFailure();
}

LinkError HidLink::ClosedFailure() const {
    std::lock_guard lock(m_mutex);
    return ClosedFailureLocked();
}

LinkError HidLink::ClosedFailureLocked() const {
    if (m_removed) {
        return GoneFailureLocked();
    }
    LinkError error;
    error.failure = LinkFailure::NotOpen;
    return error;
}

LinkError HidLink::GoneFailureLocked() const {
    LinkError error;
    error.failure = LinkFailure::Unplugged;
    error.emulator = IsEmulatorPath(g_devicePath);
    return error;
}

void HidLink::FindDevice() {
    // Never while another thread is inside an exchange: the keyboard lock
    // may change hands below.
    std::lock_guard search(m_exchangeMutex);
    std::string filter;
    {
        std::lock_guard lock(m_mutex);
        CloseLocked();
        m_removed = false;
        m_openProblem = OpenProblem::None;
        filter = m_pathFilter;
    }
    for (const HidInterfaceInfo& info : m_transport->Enumerate()) {
        {
            std::lock_guard lock(m_mutex);
            g_devicePath = info.path;
        }
        if (!IsKeyboard(info) || (!filter.empty() && !SamePath(info.path, filter))) {
            continue;
        }
        g_deviceOpen = 1;
        std::shared_ptr<HidConnection> connection = m_transport->Open(info.path);
        if (connection == nullptr) {
            // The keyboard counts as open; every send then fails with
            // "Can't open device!" and every wait with silence.
            DebugOutput("Read device failed!");
            DebugOutput("Write device failed!");
            if (!info.accessible) {
                DebugOutput(NoAccessMessage(info.path));
            }
        }
        if (!m_transport->SharedAcrossProcesses()) {
            m_keyboardLock.reset();
        } else if (m_keyboardLock == nullptr || m_keyboardLock->devicePath() != info.path) {
            // A reopen of the same keyboard inside a procedure keeps its lock.
            m_keyboardLock = std::make_unique<KeyboardLock>(info.path);
            m_keyboardLockHeld = false;
        }
        std::lock_guard lock(m_mutex);
        if (connection == nullptr) {
            m_openProblem = info.accessible ? OpenProblem::Failed : OpenProblem::NoAccess;
        }
        m_connection = std::move(connection);
        ++m_generation;
        g_sendBusy = 0;
        m_sendIdle.notify_all();
        m_readEvent.notify_all();
        return;
    }
}

void HidLink::CloseDevice() {
    std::lock_guard lock(m_mutex);
    CloseLocked();
}

void HidLink::CloseLocked() {
    g_deviceOpen = 0;
    if (m_connection != nullptr) {
        // Ends the read thread's read; a write still running on the old
        // connection keeps it alive until it returns, and its outcome is
        // then ignored.
        m_connection->Interrupt();
        m_connection.reset();
    }
    ++m_generation;
    // Answers of the old connection must never count on a new one.
    g_responseBuffer.clear();
    g_responseLength = 0;
    m_responseReady.notify_all();
}

bool HidLink::SendReport(const Report& report) {
    std::unique_lock lock(m_mutex);
    if (m_connection != nullptr &&
        !m_sendIdle.wait_for(lock, kSendWait, [this] { return g_sendBusy == 0; })) {
        lock.unlock();
        DebugOutput("Data is sending!");
        RecordLinkFailure(LinkFailure::SendBusy);
        return false;
    }
    std::shared_ptr<HidConnection> connection = m_connection;
    if (connection == nullptr) {
        const LinkError closed = ClosedFailureLocked();
        lock.unlock();
        DebugOutput("Can't open device!");
        RecordLinkFailure(closed);
        return false;
    }
    g_sendBusy = 1;
    lock.unlock();
    IoResult result = connection->Write(report);
    lock.lock();
    const bool current = connection == m_connection;
    if (current) {
        // After a new FindDevice the flag belongs to the new connection.
        g_sendBusy = 0;
        m_sendIdle.notify_all();
    }
    if (result == IoResult::Ok) {
        return true;
    }
    const std::string path = g_devicePath;
    const LinkError gone = GoneFailureLocked();
    lock.unlock();
    DebugOutput("Failed!");
    if (result == IoResult::Gone) {
        RecordLinkFailure(gone);
        if (current) {
            OnDeviceRemoved(path);
        }
    } else {
        RecordLinkFailure(
            {.failure = LinkFailure::WriteRefused, .detail = connection->WriteError()});
    }
    return false;
}

bool HidLink::WaitReport(Report& report, Clock::time_point deadline, CancelToken* cancel) {
    CancelToken::Subscription wake(cancel, [this] {
        std::lock_guard lock(m_mutex);
        m_responseReady.notify_all();
    });
    std::unique_lock lock(m_mutex);
    if (g_deviceOpen == 0 || m_connection == nullptr) {
        RecordLinkFailure(ClosedFailureLocked());
        return false;
    }
    const std::uint64_t generation = m_generation;
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->IsCancelled(); };
    m_responseReady.wait_until(lock, deadline, [&] {
        return !g_responseBuffer.empty() || generation != m_generation || m_stopping || cancelled();
    });
    if (generation == m_generation && !g_responseBuffer.empty()) {
        report = g_responseBuffer.front();
        g_responseBuffer.pop_front();
        g_responseLength = g_responseBuffer.empty() ? 0 : kReportSize;
        return true;
    }
    if (cancelled()) {
        RecordLinkFailure(LinkFailure::Cancelled);
    } else if (generation != m_generation || m_stopping) {
        RecordLinkFailure(ClosedFailureLocked());
    } else {
        RecordLinkFailure(LinkFailure::NoAnswer);
    }
    return false;
}

std::vector<Report> HidLink::TakeQueued() {
    std::lock_guard lock(m_mutex);
    std::vector<Report> reports(g_responseBuffer.begin(), g_responseBuffer.end());
    g_responseBuffer.clear();
    g_responseLength = 0;
    return reports;
}

void HidLink::OnDeviceRemoved(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (SamePath(path, g_devicePath)) {
        CloseLocked();
        m_removed = true;
    }
}

HidLink::ExchangeLock::ExchangeLock(HidLink& link, std::chrono::milliseconds keyboardWait)
    : m_link(link) {
    m_link.m_exchangeMutex.lock();
    bool outermost;
    {
        std::lock_guard lock(m_link.m_mutex);
        outermost = m_link.m_exchanging++ == 0;
    }
    KeyboardLock* keyboard = m_link.m_keyboardLock.get();
    if (keyboard == nullptr) {
        return;
    }
    if (outermost) {
        m_link.m_keyboardLockHeld = keyboard->Acquire(keyboardWait);
    }
    m_held = m_link.m_keyboardLockHeld;
    if (!m_held) {
        m_holder = keyboard->Holder();
    }
}

HidLink::ExchangeLock::~ExchangeLock() {
    bool last;
    {
        std::lock_guard lock(m_link.m_mutex);
        last = --m_link.m_exchanging == 0;
    }
    if (last && m_link.m_keyboardLock != nullptr) {
        m_link.m_keyboardLock->Release();
        m_link.m_keyboardLockHeld = false;
    }
    m_link.m_exchangeMutex.unlock();
}

std::string HidLink::devicePath() const {
    std::lock_guard lock(m_mutex);
    return g_devicePath;
}

HidLink::OpenProblem HidLink::openProblem() const {
    std::lock_guard lock(m_mutex);
    return m_openProblem;
}

void HidLink::QueueLocked(const Report& report) {
    if (g_responseBuffer.size() == kMaxQueuedReports) {
        g_responseBuffer.pop_front();
    }
    g_responseBuffer.push_back(report);
    g_responseLength = kReportSize;
    m_responseReady.notify_all();
}

void HidLink::ReadThreadProc() {
    // The simulated keyboard's answers become readable at a set time, which
    // this thread waits for; the kernel's default timer slack (50 us) would
    // add to every exchange. Waking on time costs no extra wake-ups.
    TightenTimerSlack();
    std::unique_lock lock(m_mutex);
    while (true) {
        m_readEvent.wait(
            lock, [this] { return m_stopping || (g_deviceOpen && m_connection != nullptr); });
        if (m_stopping) {
            return;
        }
        std::shared_ptr<HidConnection> connection = m_connection;
        const std::uint64_t generation = m_generation;
        lock.unlock();
        Report report{};
        IoResult result = connection->Read(report, kNoTimeout);
        lock.lock();
        if (generation != m_generation || m_stopping) {
            continue;  // let go meanwhile: the outcome belongs to no one
        }
        if (result == IoResult::Ok) {
            if (m_exchanging == 0 && report[1] == CMD_READ_COUNT && m_idleCountHandler) {
                auto handler = m_idleCountHandler;
                lock.unlock();
                handler(report);
                lock.lock();
            } else {
                QueueLocked(report);
            }
        } else if (result == IoResult::Gone) {
            std::string path = g_devicePath;
            lock.unlock();
            OnDeviceRemoved(path);
            lock.lock();
        } else if (result == IoResult::Failed) {
            m_readEvent.wait_for(lock, kFailedReadPause,
                                 [&] { return m_stopping || generation != m_generation; });
        }
    }
}

}  // namespace lumora
