#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_loop.h"

namespace lumora {

FileReader::~FileReader() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool FileReader::Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return false;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool FileReader::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
    return RepeatUntilDone(into.size(), [&](std::size_t done) {
        return ::pread(m_fd, into.data() + done, into.size() - done,
                       static_cast<off_t>(offset + done));
    });
}

long long FileReader::ReadNext(std::span<std::uint8_t> into) {
    for (;;) {
        const ssize_t n = ::read(m_fd, into.data(), into.size());
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

}  // namespace lumora
