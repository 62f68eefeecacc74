#include "platform/program_folder_lock.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/program_folder.h"
#include "platform/thread_object.h"

namespace lumora {

struct FolderLockHold {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    int depth = 0;
};

namespace {

// The locks this thread holds. LockFileEx belongs to a handle, so a second
// handle of the same file would wait for the first forever: a nested lock
// shares the outer one's instead. Other threads open their own and wait as
// other processes do.
using FolderLockHolds = std::vector<std::unique_ptr<FolderLockHold>>;

FolderLockHolds& ThisThreadHolds() {
    return ThisThreadObject<FolderLockHolds>();
}

// The lock covers one byte beyond any content: Windows' locks keep others
// from reading the bytes they cover.
constexpr DWORD kLockedByteHigh = 0x7fffffff;

HANDLE OpenLockFile(const std::filesystem::path& file, BY_HANDLE_FILE_INFORMATION& opened) {
    // Read access suffices for LockFileEx; the right to delete lets the
    // holder remove the file, and a file another user made does without it.
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (const DWORD access : {GENERIC_READ | DELETE, DWORD{GENERIC_READ}}) {
        handle = CreateFileW(file.c_str(), access,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) {
            break;
        }
    }
    if (handle != INVALID_HANDLE_VALUE && !GetFileInformationByHandle(handle, &opened)) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

// Whether the file has left its name since it was opened.
bool Removed(HANDLE file) {
    FILE_STANDARD_INFO standard{};
    return GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof(standard)) &&
           standard.DeletePending;
}

// Removes the name at once, as unlink does, while others still hold the file
// open (Windows 10 and later). Where the system cannot, the file stays: a
// name merely marked for deletion would refuse the next run's open.
void RemoveName(HANDLE file) {
    FILE_DISPOSITION_INFO_EX disposition{};
    disposition.Flags = FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS;
    // FileDispositionInfoEx, which MinGW names only for newer target versions.
    constexpr auto kDispositionEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
    SetFileInformationByHandle(file, kDispositionEx, &disposition, sizeof(disposition));
}

}  // namespace

ProgramFolderLock::ProgramFolderLock() : ProgramFolderLock(ProgramFolder()) {}

ProgramFolderLock::ProgramFolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return;
    }
    const std::filesystem::path name = folder / kProgramFolderLockName;
    // The holder removes the file on release, so a lock taken on a file that
    // has since left its name guards nothing: open the name afresh.
    for (;;) {
        BY_HANDLE_FILE_INFORMATION opened{};
        HANDLE file = OpenLockFile(name, opened);
        if (file == INVALID_HANDLE_VALUE) {
            return;
        }
        const auto nested = std::ranges::find_if(ThisThreadHolds(), [&](const auto& hold) {
            return hold->volume == opened.dwVolumeSerialNumber &&
                   hold->indexHigh == opened.nFileIndexHigh &&
                   hold->indexLow == opened.nFileIndexLow;
        });
        if (nested != ThisThreadHolds().end()) {
            CloseHandle(file);
            m_hold = nested->get();
            ++m_hold->depth;
            return;
        }
        // Without LOCKFILE_FAIL_IMMEDIATELY the call waits until the lock is free.
        OVERLAPPED at{};
        at.OffsetHigh = kLockedByteHigh;
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
            CloseHandle(file);
            return;
        }
        if (!Removed(file)) {
            ThisThreadHolds().push_back(std::make_unique<FolderLockHold>(
                FolderLockHold{.file = file,
                               .volume = opened.dwVolumeSerialNumber,
                               .indexHigh = opened.nFileIndexHigh,
                               .indexLow = opened.nFileIndexLow,
                               .depth = 1}));
            m_hold = ThisThreadHolds().back().get();
            return;
        }
        CloseHandle(file);
    }
}

ProgramFolderLock::~ProgramFolderLock() {
    if (m_hold == nullptr || --m_hold->depth > 0) {
        return;
    }
    // Removed while still locked: whoever waits on this file then finds it
    // gone and opens the name afresh. Closing the handle releases the lock.
    RemoveName(m_hold->file);
    CloseHandle(m_hold->file);
    std::erase_if(ThisThreadHolds(), [this](const auto& hold) { return hold.get() == m_hold; });
}

}  // namespace lumora
