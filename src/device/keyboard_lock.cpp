#include "device/keyboard_lock.h"

#include <cctype>
#include <thread>

#include "platform/executable_path.h"
#include "platform/private_folder.h"
#include "platform/process_id.h"

namespace lumora {

namespace {

// Another program's lock is looked at again this often: there is no way to
// wait for the lock with a limit, and a wait of a few seconds is rare.
constexpr std::chrono::milliseconds kRetryPause{20};

std::string LockFileName(const std::string& devicePath) {
    std::string name = "keyboard-";
    for (char c : devicePath) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name + ".lock";
}

// The name of the program's file without its folder and suffix, in UTF-8.
std::string ReadProgramName() {
    const std::u8string name = ExecutablePath().stem().u8string();
    return name.empty() ? "a program" : std::string(name.begin(), name.end());
}

const std::string& ProgramName() {
    static const std::string name = ReadProgramName();
    return name;
}

}  // namespace

KeyboardLock::KeyboardLock(const std::string& devicePath) : m_devicePath(devicePath) {
    const std::filesystem::path folder = InstanceFolder();
    if (MakePrivateFolder(folder)) {
        m_file.Open(folder / LockFileName(devicePath));
    }
}

KeyboardLock::~KeyboardLock() {
    Release();
}

bool KeyboardLock::Acquire(std::chrono::milliseconds limit) {
    if (!m_file.isOpen() || m_held) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const LockFile::Attempt attempt = m_file.TryLock();
        if (attempt == LockFile::Attempt::Held) {
            break;
        }
        if (attempt == LockFile::Attempt::Unsupported) {
            return true;  // locks unsupported here: stand aside
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    m_held = true;
    m_file.WriteRecord(ProgramName() + " (pid " + std::to_string(CurrentProcessId()) + ")");
    return true;
}

void KeyboardLock::Release() {
    if (m_held) {
        m_held = false;
        m_file.Unlock();
    }
}

std::string KeyboardLock::Holder() const {
    const std::string holder = m_file.ReadRecord();
    return holder.empty() ? "another program" : holder;
}

}  // namespace lumora
