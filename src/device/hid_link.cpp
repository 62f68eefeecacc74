#include "device/hid_link.h"

#include <sys/prctl.h>

#include "device/keyboard_identity.h"
#include "platform/debug_output.h"

namespace lumora {

namespace {

// How long one read blocks before the read thread looks at the link state
// again; also the pause after a failed read so that a broken device is not
// polled in a tight loop.
constexpr std::chrono::milliseconds kReadSlice{100};

// Unconsumed input reports kept at most; beyond that the oldest is dropped,
// so a keyboard that talks while nobody listens cannot grow the queue.
constexpr std::size_t kMaxQueuedReports = 16;

}  // namespace

HidLink::HidLink(std::unique_ptr<HidTransport> transport)
    : m_transport(std::move(transport)), m_readThread(&HidLink::ReadThreadProc, this) {}

HidLink::~HidLink() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_readEvent.notify_all();
    m_readThread.join();
}

void HidLink::SetPathFilter(std::string path) {
    std::lock_guard lock(m_mutex);
    m_pathFilter = std::move(path);
}

void HidLink::FindDevice() {
    std::lock_guard search(m_findMutex);
    std::string filter;
    {
        std::lock_guard lock(m_mutex);
        CloseLocked();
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
        std::lock_guard lock(m_mutex);
        if (connection == nullptr) {
            m_openProblem = info.accessible ? OpenProblem::Failed : OpenProblem::NoAccess;
        }
        m_connection = std::move(connection);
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
    // A read or write still running on the old connection keeps it alive
    // until it returns; its outcome is then ignored.
    m_connection.reset();
}

bool HidLink::SendReport(const Report& report) {
    std::unique_lock lock(m_mutex);
    if (m_connection != nullptr &&
        !m_sendIdle.wait_for(lock, kSendWait, [this] { return g_sendBusy == 0; })) {
        lock.unlock();
        DebugOutput("Data is sending!");
        return false;
    }
    std::shared_ptr<HidConnection> connection = m_connection;
    if (connection == nullptr) {
        lock.unlock();
        DebugOutput("Can't open device!");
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
    lock.unlock();
    DebugOutput("Failed!");
    if (result == IoResult::Gone && current) {
        OnDeviceRemoved(path);
    }
    return false;
}

bool HidLink::WaitReport(Report& report) {
    std::unique_lock lock(m_mutex);
    if (!m_responseReady.wait_for(lock, kResponseWait, [this] { return g_responseLength != 0; })) {
        return false;
    }
    report = g_responseBuffer.front();
    g_responseBuffer.pop_front();
    m_lastResponse = report;
    g_responseLength = g_responseBuffer.empty() ? 0 : kReportSize;
    return true;
}

void HidLink::OnDeviceRemoved(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (SamePath(path, g_devicePath)) {
        CloseLocked();
    }
}

std::string HidLink::devicePath() const {
    std::lock_guard lock(m_mutex);
    return g_devicePath;
}

HidLink::OpenProblem HidLink::openProblem() const {
    std::lock_guard lock(m_mutex);
    return m_openProblem;
}

Report HidLink::lastResponse() const {
    std::lock_guard lock(m_mutex);
    return m_lastResponse;
}

void HidLink::ClearLastResponse() {
    std::lock_guard lock(m_mutex);
    m_lastResponse = Report{};
}

void HidLink::ReadThreadProc() {
    // The simulated keyboard's answers become readable at a set time, which
    // this thread waits for; the kernel's default timer slack (50 us) would
    // add to every exchange. Waking on time costs no extra wake-ups.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::unique_lock lock(m_mutex);
    while (true) {
        m_readEvent.wait(
            lock, [this] { return m_stopping || (g_deviceOpen && m_connection != nullptr); });
        if (m_stopping) {
            return;
        }
        std::shared_ptr<HidConnection> connection = m_connection;
        lock.unlock();
        Report report{};
        IoResult result = connection->Read(report, kReadSlice);
        lock.lock();
        if (connection != m_connection || !g_deviceOpen) {
            continue;  // closed or replaced meanwhile: the outcome belongs to no one
        }
        if (result == IoResult::Ok) {
            if (g_responseBuffer.size() == kMaxQueuedReports) {
                g_responseBuffer.pop_front();
            }
            g_responseBuffer.push_back(report);
            g_responseLength = kReportSize;
            m_responseReady.notify_all();
        } else if (result == IoResult::Gone) {
            std::string path = g_devicePath;
            lock.unlock();
            OnDeviceRemoved(path);
            lock.lock();
        } else if (result == IoResult::Failed) {
            m_readEvent.wait_for(lock, kReadSlice, [this] { return m_stopping; });
        }
    }
}

}  // namespace lumora
