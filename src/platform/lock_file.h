#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

// A file held open for the system's advisory lock on it, which programs of
// this user take in turns, with a short record (who holds it) at its start
// that a waiting program can read while the lock is held. The lock goes with
// the file's handle, so two LockFiles of one file exclude each other even in
// one thread. Closed, and its lock released, when it goes.
class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Opens the file for reading and writing, creating it closed to other
    // users; never through a symbolic link. False when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    bool isOpen() const { return m_file != -1; }

    enum class Attempt {
        Held,         // this file now holds the lock
        Busy,         // another handle holds it
        Unsupported,  // the file system has no such locks
    };
    // Takes the lock if nobody holds it, without waiting.
    Attempt TryLock();
    void Unlock();

    // Writes record at the start of the file, cut to its length.
    void WriteRecord(std::string_view record);
    // Up to the first 128 bytes of the file; empty when nothing can be read.
    std::string ReadRecord() const;

private:
    std::intptr_t m_file = -1;  // the system's handle of the open file
};

}  // namespace lumora
