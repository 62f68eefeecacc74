#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_loop.h"

namespace lumora {

FileReader::~FileReader() {
    if (m_file >= 0) {
        ::close(static_cast<int>(m_file));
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
    if (m_file >= 0) {
        ::close(static_cast<int>(m_file));
    }
    m_file = fd;
    m_size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool FileReader::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
    return RepeatUntilDone(into.size(), [&](std::size_t done) {
        return ::pread(static_cast<int>(m_file), into.data() + done, into.size() - done,
                       static_cast<off_t>(offset + done));
    });
}

long long FileReader::ReadNext(std::span<std::uint8_t> into) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(m_file), into.data(), into.size());
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

}  // namespace lumora
