#pragma once

#include <sys/types.h>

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
// the same folder, are flushed to disk and renamed over the target, and the
// folder is flushed too, so a crash or a full disk never leaves a half-written
// file. A symbolic link is followed and its target rewritten, the link stays;
// an existing file keeps its mode and, as far as the user may, its owner, and
// a new one gets 0666 less the umask. Temporary files left by a crash are
// removed at the next write. False on any error, with the old file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);
// The same, the file getting exactly mode whatever the umask and its old
// mode: for a file that other users' programs read.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         mode_t mode);

enum class CopyOutcome {
    Copied,
    SourceUnreadable,  // it cannot be opened or a read failed
    TargetUnwritable,  // it cannot be created or a write failed
};

// Copies the file from over the file to, a fixed-size piece at a time, so
// that a file of any length takes little memory. Reads until the end of from
// rather than up to its stated length, so that a read error is found even in
// a file that states none (such as those in /proc). to is replaced in place,
// not atomically: it is a scratch copy.
CopyOutcome CopyFileInPieces(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace lumora
