#include "platform/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/binary_file_temporaries.h"
#include "platform/io_loop.h"

namespace lumora {
namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    return RepeatUntilDone(data.size(), [&](std::size_t done) {
        return ::write(fd, data.data() + done, data.size() - done);
    });
}

// The replaced file keeps its mode and its owner. Only root may give a file
// away: for others the file becomes theirs, in its old group when they belong
// to it; its mode still protects it.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                       ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    // The mode comes after the owner, whose change may clear set-id bits.
    return (owned || errno == EPERM) && ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself durable. A file system that cannot flush a folder
// says so with EINVAL; the rename is then as durable as it can be.
bool SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// The temporary's descriptor, opened with the mode given to open (the umask
// applies); -1 when none could be created.
int CreateTemporary(const std::filesystem::path& target, mode_t mode,
                    std::filesystem::path& temporary) {
    int fd = -1;
    CreateTemporaryFor(target, temporary, [&](const std::filesystem::path& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            return TemporaryCreation::Created;
        }
        return errno == EEXIST ? TemporaryCreation::NameTaken : TemporaryCreation::Failed;
    });
    return fd;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                         std::optional<mode_t> mode) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    std::filesystem::path temp;
    const int fd = CreateTemporary(target, exists || mode ? 0600 : 0666, temp);
    if (fd < 0) {
        return false;
    }
    const bool modeSet = mode ? ::fchmod(fd, *mode) == 0 : !exists || KeepOwnerAndMode(fd, old);
    const bool written = modeSet && WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(target);
}

FileWriter::~FileWriter() {
    Close();
}

bool FileWriter::Create(const std::filesystem::path& path) {
    Close();
    m_file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return m_file >= 0;
}

bool FileWriter::Write(std::span<const std::uint8_t> data) {
    return WriteAll(static_cast<int>(m_file), data);
}

bool FileWriter::Close() {
    if (m_file < 0) {
        return true;
    }
    const bool closed = ::close(static_cast<int>(m_file)) == 0;
    m_file = -1;
    return closed;
}

}  // namespace lumora
