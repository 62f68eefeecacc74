#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/binary_file_temporaries.h"
#include "platform/file_reader.h"
#include "platform/io_loop.h"

namespace lumora {
namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;
// The piece that CopyFileInPieces holds in memory.
constexpr std::size_t kCopyPiece = 64 * 1024;

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    return RepeatUntilDone(data.size(), [&](std::size_t done) {
        return ::write(fd, data.data() + done, data.size() - done);
    });
}

// The file that path names once symbolic links are followed (it may not
// exist yet); nothing for a loop of links.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path) {
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error)) {
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = path.parent_path() / link;  // an absolute link replaces the whole path
    }
    return std::nullopt;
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

// WriteFileAtomically with the mode given, or the old file's (0666 less the
// umask for a new one) without.
bool ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                 std::optional<mode_t> mode) {
    const auto target = FollowLinks(path);
    if (!target) {
        return false;
    }
    RemoveStaleTemporariesOf(*target);
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    std::filesystem::path temp;
    const int fd = CreateTemporaryFor(*target, exists || mode ? 0600 : 0666, temp);
    if (fd < 0) {
        return false;
    }
    const bool modeSet = mode ? ::fchmod(fd, *mode) == 0 : !exists || KeepOwnerAndMode(fd, old);
    const bool written = modeSet && WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target->c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(*target);
}

}  // namespace

std::size_t ReadFileInto(const std::filesystem::path& path, std::span<std::uint8_t> buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    return ReplaceFile(path, data, std::nullopt);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         mode_t mode) {
    return ReplaceFile(path, data, mode);
}

CopyOutcome CopyFileInPieces(const std::filesystem::path& from, const std::filesystem::path& to) {
    FileReader source;
    if (!source.Open(from)) {
        return CopyOutcome::SourceUnreadable;
    }
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return CopyOutcome::TargetUnwritable;
    }
    std::vector<std::uint8_t> piece(kCopyPiece);
    CopyOutcome outcome = CopyOutcome::Copied;
    for (;;) {
        const long long n = source.ReadNext(piece);
        if (n <= 0) {
            outcome = n < 0 ? CopyOutcome::SourceUnreadable : outcome;
            break;
        }
        if (!WriteAll(fd, std::span(piece).first(static_cast<std::size_t>(n)))) {
            outcome = CopyOutcome::TargetUnwritable;
            break;
        }
    }
    if (::close(fd) != 0 && outcome == CopyOutcome::Copied) {
        outcome = CopyOutcome::TargetUnwritable;
    }
    return outcome;
}

}  // namespace lumora
