#include "platform/process_id.h"

#include <windows.h>

namespace lumora {

long long CurrentProcessId() {
    return GetCurrentProcessId();
}

bool ProcessIsGone(long long pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Access denied means a process of another user runs under that id.
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process, &code) != 0 && code != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

}  // namespace lumora
