#include "platform/file_writing.h"

#include <algorithm>

#include "platform/binary_file_temporaries.h"
#include "platform/windows_handle.h"

namespace lumora {
namespace {

// WriteFile counts in DWORDs; larger writes go in pieces of this size.
constexpr std::size_t kLargestWrite = 1U << 30;

bool WriteAll(HANDLE file, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        DWORD wrote = 0;
        const auto size = static_cast<DWORD>(std::min(data.size(), kLargestWrite));
        if (!WriteFile(file, data.data(), size, &wrote, nullptr) || wrote == 0) {
            return false;
        }
        data = data.subspan(wrote);
    }
    return true;
}

// The temporary, written through to the disk; INVALID_HANDLE_VALUE when none
// could be created.
HANDLE CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    HANDLE file = INVALID_HANDLE_VALUE;
    CreateTemporaryFor(target, temporary, [&](const std::filesystem::path& name) {
        file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return TemporaryCreation::Created;
        }
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                   ? TemporaryCreation::NameTaken
                   : TemporaryCreation::Failed;
    });
    return file;
}

}  // namespace

// Windows has no mode bits to keep: the new file takes the folder's
// inherited permissions, as any file created there does.
bool ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                         std::optional<mode_t>) {
    std::filesystem::path temp;
    HANDLE file = CreateTemporary(target, temp);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = WriteAll(file, data) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    // MOVEFILE_WRITE_THROUGH returns once the rename is on the disk: the
    // folder's flush that Linux needs.
    if (!written || !closed ||
        !MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

FileWriter::~FileWriter() {
    Close();
}

bool FileWriter::Create(const std::filesystem::path& path) {
    Close();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    m_file = HandleNumber(file);
    return true;
}

bool FileWriter::Write(std::span<const std::uint8_t> data) {
    return WriteAll(Handle(m_file), data);
}

bool FileWriter::Close() {
    if (m_file == -1) {
        return true;
    }
    const bool closed = CloseHandle(Handle(m_file)) != 0;
    m_file = -1;
    return closed;
}

}  // namespace lumora
