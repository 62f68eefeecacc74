#include "device/keyboard_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <thread>

#include "platform/private_folder.h"

namespace lumora {

namespace {

// Another program's lock is looked at again this often: there is no way to
// wait for an flock with a limit, and a wait of a few seconds is rare.
constexpr std::chrono::milliseconds kRetryPause{20};

std::string LockFileName(const std::string& devicePath) {
    std::string name = "keyboard-";
    for (char c : devicePath) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name + ".lock";
}

std::string ReadProgramName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? "a program" : name;
}

const std::string& ProgramName() {
    static const std::string name = ReadProgramName();
    return name;
}

}  // namespace

KeyboardLock::KeyboardLock(const std::string& devicePath) : m_devicePath(devicePath) {
    const std::string folder = InstanceFolder();
    if (MakePrivateFolder(folder)) {
        const std::string path = folder + "/" + LockFileName(devicePath);
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
}

KeyboardLock::~KeyboardLock() {
    Release();
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool KeyboardLock::Acquire(std::chrono::milliseconds limit) {
    if (m_fd < 0 || m_held) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return true;  // locks unsupported here: stand aside
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    m_held = true;
    const std::string holder = ProgramName() + " (pid " + std::to_string(::getpid()) + ")";
    // Written over the old name and then cut to its length: ext4 flushes a
    // file that was cut to nothing and written again when it is closed, a
    // disk write for every keyboard a command reaches.
    const auto length = static_cast<off_t>(holder.size());
    if (::pwrite(m_fd, holder.data(), holder.size(), 0) == length) {
        [[maybe_unused]] const int cut = ::ftruncate(m_fd, length);
    }
    return true;
}

void KeyboardLock::Release() {
    if (m_held) {
        m_held = false;
        ::flock(m_fd, LOCK_UN);
    }
}

std::string KeyboardLock::Holder() const {
    char text[128];
    const ssize_t got = m_fd < 0 ? -1 : ::pread(m_fd, text, sizeof(text), 0);
    return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "another program";
}

}  // namespace lumora
