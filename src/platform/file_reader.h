#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace lumora {

// A file open for reading at any offset, with read errors reported rather than
// taken for the file's end. Closed when the reader goes.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // False when the file cannot be opened.
    bool Open(const std::filesystem::path& path);
    // The file's length when it was opened.
    std::uint64_t Size() const { return m_size; }
    // Fills into with the bytes from offset; false on a read error or when the
    // file ends first.
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const;
    // Reads the next bytes, up to into.size(), from where the last ReadNext
    // left off (ReadAt does not move that place): their count, 0 at the end
    // of the file, -1 on a read error.
    long long ReadNext(std::span<std::uint8_t> into);

private:
    std::intptr_t m_file = -1;  // the system's handle of the open file
    std::uint64_t m_size = 0;
};

}  // namespace lumora
