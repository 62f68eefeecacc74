#include "platform/lock_file.h"

#include "platform/windows_handle.h"

namespace lumora {
namespace {

constexpr DWORD kRecordBytes = 128;

// Windows' locks forbid others to read the bytes they cover, so the lock
// covers one byte far beyond the record, which waiting programs read.
constexpr DWORD kLockedByteHigh = 0x7fffffff;

OVERLAPPED At(DWORD offsetHigh) {
    OVERLAPPED at{};
    at.OffsetHigh = offsetHigh;
    return at;
}

}  // namespace

LockFile::~LockFile() {
    if (m_file != -1) {
        CloseHandle(Handle(m_file));
    }
}

bool LockFile::Open(const std::filesystem::path& path) {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which is then refused.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        CloseHandle(file);
        return false;
    }
    m_file = HandleNumber(file);
    return true;
}

LockFile::Attempt LockFile::TryLock() {
    OVERLAPPED at = At(kLockedByteHigh);
    if (LockFileEx(Handle(m_file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at)) {
        return Attempt::Held;
    }
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Attempt::Busy
                                                                      : Attempt::Unsupported;
}

void LockFile::Unlock() {
    OVERLAPPED at = At(kLockedByteHigh);
    UnlockFileEx(Handle(m_file), 0, 1, 0, &at);
}

void LockFile::WriteRecord(std::string_view record) {
    OVERLAPPED at = At(0);
    DWORD wrote = 0;
    if (WriteFile(Handle(m_file), record.data(), static_cast<DWORD>(record.size()), &wrote, &at) &&
        wrote == record.size()) {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = wrote;
        SetFileInformationByHandle(Handle(m_file), FileEndOfFileInfo, &end, sizeof(end));
    }
}

std::string LockFile::ReadRecord() const {
    char text[kRecordBytes];
    OVERLAPPED at = At(0);
    DWORD got = 0;
    if (m_file == -1 || !ReadFile(Handle(m_file), text, sizeof(text), &got, &at)) {
        return {};
    }
    return std::string(text, got);
}

}  // namespace lumora
