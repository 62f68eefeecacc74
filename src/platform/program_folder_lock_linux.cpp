#include "platform/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/program_folder.h"
#include "platform/thread_object.h"

namespace lumora {

struct FolderLockHold {
    std::filesystem::path file;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    int depth = 0;
};

namespace {

// The locks this thread holds. flock belongs to an open file description, so
// a second descriptor of the same file would wait for the first forever: a
// nested lock shares the outer one's instead. Other threads open their own
// and wait as other processes do.
using FolderLockHolds = std::vector<std::unique_ptr<FolderLockHold>>;

FolderLockHolds& ThisThreadHolds() {
    return ThisThreadObject<FolderLockHolds>();
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int OpenLockFile(const std::filesystem::path& file, struct stat& opened) {
    // Read-only suffices for flock and lets a file another user created do.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && ::fstat(fd, &opened) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Lock(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

ProgramFolderLock::ProgramFolderLock() : ProgramFolderLock(ProgramFolder()) {}

ProgramFolderLock::ProgramFolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return;
    }
    const std::filesystem::path file = folder / kProgramFolderLockName;
    // The holder removes the file on release, so a lock taken on a file that
    // has since left its name guards nothing: open the name afresh.
    for (;;) {
        struct stat opened {};
        const int fd = OpenLockFile(file, opened);
        if (fd < 0) {
            return;
        }
        const auto nested = std::ranges::find_if(ThisThreadHolds(), [&](const auto& hold) {
            return hold->device == opened.st_dev && hold->inode == opened.st_ino;
        });
        if (nested != ThisThreadHolds().end()) {
            ::close(fd);
            m_hold = nested->get();
            ++m_hold->depth;
            return;
        }
        struct stat named {};
        if (!Lock(fd)) {
            ::close(fd);
            return;
        }
        if (::stat(file.c_str(), &named) == 0 && SameFile(opened, named)) {
            ThisThreadHolds().push_back(
                std::make_unique<FolderLockHold>(FolderLockHold{.file = file,
                                                                .fd = fd,
                                                                .device = opened.st_dev,
                                                                .inode = opened.st_ino,
                                                                .depth = 1}));
            m_hold = ThisThreadHolds().back().get();
            return;
        }
        ::close(fd);
    }
}

ProgramFolderLock::~ProgramFolderLock() {
    if (m_hold == nullptr || --m_hold->depth > 0) {
        return;
    }
    // Removed while still locked: whoever waits on this file then finds it
    // gone and opens the name afresh.
    ::unlink(m_hold->file.c_str());
    ::close(m_hold->fd);
    std::erase_if(ThisThreadHolds(), [this](const auto& hold) { return hold.get() == m_hold; });
}

}  // namespace lumora
