#pragma once

#include <filesystem>
#include <string_view>

namespace lumora {

// The file whose advisory lock guards the program folder's settings.
inline constexpr std::string_view kProgramFolderLockName = "app.lock";

// The system's handle of a held lock, shared by nested locks.
struct FolderLockHold;

// Holds the lock of a folder's settings files (app.ini, bt_info.bin,
// layout_config.bin) for its lifetime, so that a read, the change made to it
// and the write back are never interleaved with another run's. Waits, without
// spinning, while another process or thread holds it; the system releases it
// when a process ends, however it ends. Within one thread a second lock of the
// same folder nests and is released with the outermost. The lock file, beside
// app.ini, is removed on release; a crash may leave it behind, harmlessly.
// (Windows before 10 cannot remove a name that others hold open: there it stays.)
// Hold it for file work only, never across an exchange with the keyboard.
class ProgramFolderLock {
public:
    // The lock of ProgramFolder(); not held when that is unknown.
    ProgramFolderLock();
    explicit ProgramFolderLock(const std::filesystem::path& folder);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // False when the lock file could not be opened (a missing or read-only
    // folder): reading may go on, writing must not.
    bool held() const { return m_hold != nullptr; }

private:
    FolderLockHold* m_hold = nullptr;
};

}  // namespace lumora
