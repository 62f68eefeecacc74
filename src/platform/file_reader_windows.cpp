#include "platform/file_reader.h"

#include <algorithm>

#include "platform/windows_handle.h"

namespace lumora {
namespace {

// ReadFile counts in DWORDs; larger reads go in pieces of this size.
constexpr std::size_t kLargestRead = 1U << 30;

// One ReadFile at offset: the bytes read, 0 at the end of the file, -1 on an
// error. The offset travels in the OVERLAPPED, as pread's does.
long long ReadOnceAt(HANDLE file, std::uint64_t offset, std::span<std::uint8_t> into) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min(into.size(), kLargestRead));
    if (!ReadFile(file, into.data(), size, &got, &at)) {
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
}

}  // namespace

FileReader::~FileReader() {
    if (m_file != -1) {
        CloseHandle(Handle(m_file));
    }
}

bool FileReader::Open(const std::filesystem::path& path) {
    // Others may go on writing, renaming and removing the file, as on Linux.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return false;
    }
    if (m_file != -1) {
        CloseHandle(Handle(m_file));
    }
    m_file = HandleNumber(file);
    m_size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

bool FileReader::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
    // A read with an offset moves the handle's place; ReadNext's is kept.
    LARGE_INTEGER place{};
    const LARGE_INTEGER none{};
    if (!SetFilePointerEx(Handle(m_file), none, &place, FILE_CURRENT)) {
        return false;
    }
    std::size_t done = 0;
    while (done < into.size()) {
        const long long n = ReadOnceAt(Handle(m_file), offset + done, into.subspan(done));
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return SetFilePointerEx(Handle(m_file), place, nullptr, FILE_BEGIN) && done == into.size();
}

long long FileReader::ReadNext(std::span<std::uint8_t> into) {
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min(into.size(), kLargestRead));
    if (!ReadFile(Handle(m_file), into.data(), size, &got, nullptr)) {
        return -1;
    }
    return got;
}

}  // namespace lumora
