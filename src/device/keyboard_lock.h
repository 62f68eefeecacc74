#pragma once

#include <chrono>
#include <string>

#include "platform/lock_file.h"

namespace lumora {

// An advisory lock per keyboard, shared by every program of this user: the
// tool, lumoractl and a second lumoractl open the same keyboard at once, and
// their reports would interleave. A lock file in the private runtime folder,
// named after the keyboard's path, is held for each exchange and for a whole
// procedure; its holder writes its name and process id into it so that a
// waiting program can say who has the keyboard. Without a private folder the
// lock stands aside (every Acquire succeeds): it must never stop the tool.
class KeyboardLock {
public:
    explicit KeyboardLock(const std::string& devicePath);
    ~KeyboardLock();
    KeyboardLock(const KeyboardLock&) = delete;
    KeyboardLock& operator=(const KeyboardLock&) = delete;

    const std::string& devicePath() const { return m_devicePath; }

    // Takes the lock, trying again until limit has passed (zero: one try).
    bool Acquire(std::chrono::milliseconds limit);
    void Release();
    // "lumoractl (pid 1234)" while another program holds the lock; what the
    // holder wrote, or "another program" when it wrote nothing readable.
    std::string Holder() const;

private:
    std::string m_devicePath;
    LockFile m_file;
    bool m_held = false;
};

}  // namespace lumora
