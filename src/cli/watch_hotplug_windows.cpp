#include "cli/watch_hotplug.h"

#include <windows.h>

#include <chrono>
#include <deque>
#include <set>
#include <utility>

#include "cli/watch_stop.h"
#include "device/hid_system_transport.h"

namespace lumora {

namespace {

// Signalled by the console's control handler; one watch stop lives at a time.
HANDLE g_stopEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD control) {
    if (control == CTRL_C_EVENT || control == CTRL_BREAK_EVENT || control == CTRL_CLOSE_EVENT) {
        SetEvent(g_stopEvent);
        return TRUE;
    }
    return FALSE;
}

// Ctrl+C, Ctrl+Break and the console's closing as an auto-reset event, from
// construction to destruction.
class ConsoleStop : public WatchStop {
public:
    ConsoleStop() {
        g_stopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        // Without the event the keys end the process as before.
        if (g_stopEvent != nullptr && !SetConsoleCtrlHandler(OnConsoleControl, TRUE)) {
            CloseHandle(std::exchange(g_stopEvent, nullptr));
        }
    }
    ~ConsoleStop() override {
        if (g_stopEvent != nullptr) {
            SetConsoleCtrlHandler(OnConsoleControl, FALSE);
            CloseHandle(std::exchange(g_stopEvent, nullptr));
        }
    }
    ConsoleStop(const ConsoleStop&) = delete;
    ConsoleStop& operator=(const ConsoleStop&) = delete;

    bool Take() override { return WaitFor(std::chrono::milliseconds::zero()); }
    void Wait() override { WaitForSingleObject(g_stopEvent, INFINITE); }

    // Waits for a stop at most for timeout: true, the stop taken, when one came.
    bool WaitFor(std::chrono::milliseconds timeout) {
        return g_stopEvent != nullptr &&
               WaitForSingleObject(g_stopEvent, static_cast<DWORD>(timeout.count())) ==
                   WAIT_OBJECT_0;
    }
};

// The interfaces that a search once a second finds and the one before did
// not. The pause is the wait for the stop, so a stop ends the watch at once.
class SearchingHotplug : public HotplugSource {
public:
    SearchingHotplug() : m_known(Present()) {}

    std::optional<std::string> NextPlugged() override {
        while (m_fresh.empty()) {
            if (m_stop.WaitFor(kSearchPause)) {
                return std::nullopt;
            }
            std::set<std::string> present = Present();
            for (const std::string& path : present) {
                if (!m_known.contains(path)) {
                    m_fresh.push_back(path);
                }
            }
            m_known = std::move(present);
        }
        std::string path = std::move(m_fresh.front());
        m_fresh.pop_front();
        return path;
    }

private:
    static constexpr std::chrono::milliseconds kSearchPause{1000};

    std::set<std::string> Present() {
        std::set<std::string> paths;
        for (const HidInterfaceInfo& info : m_transport->Enumerate()) {
            paths.insert(info.path);
        }
        return paths;
    }

    const std::unique_ptr<HidTransport> m_transport = MakeSystemHidTransport();
    ConsoleStop m_stop;
    std::set<std::string> m_known;
    std::deque<std::string> m_fresh;
};

}  // namespace

std::unique_ptr<WatchStop> MakeWatchStop() {
    return std::make_unique<ConsoleStop>();
}

std::unique_ptr<HotplugSource> MakeSystemHotplug(std::string& error) {
    static_cast<void>(error);
    return std::make_unique<SearchingHotplug>();
}

}  // namespace lumora
