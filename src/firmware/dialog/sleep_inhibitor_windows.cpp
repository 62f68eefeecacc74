#include "firmware/dialog/sleep_inhibitor.h"

#include <windows.h>

#include "platform/debug_output.h"

// The thread's execution state: the system stays awake while it asks so.
struct SleepInhibitor::Hold {
    Hold() = default;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { ::SetThreadExecutionState(ES_CONTINUOUS); }
};

SleepInhibitor::SleepInhibitor() {
    if (::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) == 0) {
        lumora::DebugOutput("No sleep inhibitor: SetThreadExecutionState failed");
        return;
    }
    m_hold = std::make_unique<Hold>();
}

SleepInhibitor::~SleepInhibitor() = default;
