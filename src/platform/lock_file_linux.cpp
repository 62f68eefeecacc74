#include "platform/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lumora {
namespace {

constexpr std::size_t kRecordBytes = 128;

}  // namespace

LockFile::~LockFile() {
    if (m_file >= 0) {
        ::close(static_cast<int>(m_file));
    }
}

bool LockFile::Open(const std::filesystem::path& path) {
    m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return m_file >= 0;
}

LockFile::Attempt LockFile::TryLock() {
    if (::flock(static_cast<int>(m_file), LOCK_EX | LOCK_NB) == 0) {
        return Attempt::Held;
    }
    return errno == EWOULDBLOCK || errno == EINTR ? Attempt::Busy : Attempt::Unsupported;
}

void LockFile::Unlock() {
    ::flock(static_cast<int>(m_file), LOCK_UN);
}

void LockFile::WriteRecord(std::string_view record) {
    // Written over the old record and then cut to its length: ext4 flushes a
    // file that was cut to nothing and written again when it is closed, a
    // disk write for every keyboard a command reaches.
    const auto length = static_cast<off_t>(record.size());
    if (::pwrite(static_cast<int>(m_file), record.data(), record.size(), 0) == length) {
        [[maybe_unused]] const int cut = ::ftruncate(static_cast<int>(m_file), length);
    }
}

std::string LockFile::ReadRecord() const {
    char text[kRecordBytes];
    const ssize_t got = m_file < 0 ? -1 : ::pread(static_cast<int>(m_file), text, sizeof(text), 0);
    return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
}

}  // namespace lumora
