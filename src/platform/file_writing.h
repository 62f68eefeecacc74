#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace lumora {

// The system's half of writing files (binary_file.h builds on it).

// Writes data to a new temporary file beside target, flushes it to disk and
// renames it over target in one step that is itself made durable. target is
// a real file or missing, never a link. Without mode, an existing file keeps
// its mode and owner where the system has them, and a new one gets 0666 less
// the umask. False on any error, with target untouched and no temporary left.
bool ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                         std::optional<mode_t> mode);

// A file open for writing from its start, closed when the writer goes.
class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Creates the file, or cuts an existing one to nothing; a new file gets
    // 0666 less the umask. False when it cannot be opened.
    bool Create(const std::filesystem::path& path);
    // False when not all of data could be written.
    bool Write(std::span<const std::uint8_t> data);
    // False when the system reports that earlier writes did not reach the file.
    bool Close();

private:
    std::intptr_t m_file = -1;
};

}  // namespace lumora
