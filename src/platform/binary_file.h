#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace lumora {

// Reads at most buffer.size() bytes of the file into the front of buffer and
// returns how many were read (0 when the file is missing); the rest of buffer
// keeps what it held.
std::size_t ReadFileInto(const std::filesystem::path& path, std::span<std::uint8_t> buffer);

// Replaces the file with data atomically: the bytes go to a temporary file in
// the same folder, are flushed to disk and then renamed over the target, so a
// crash or a full disk never leaves a half-written file. False on any error,
// with the old file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);

}  // namespace lumora
