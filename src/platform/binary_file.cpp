#include "platform/binary_file.h"

#include <optional>
#include <vector>

#include "platform/binary_file_temporaries.h"
#include "platform/file_reader.h"
#include "platform/file_writing.h"

namespace lumora {
namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;
// The piece that CopyFileInPieces holds in memory.
constexpr std::size_t kCopyPiece = 64 * 1024;

// The file that path names once symbolic links are followed (it may not
// exist yet); nothing for a loop of links.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path) {
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error)) {
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = path.parent_path() / link;  // an absolute link replaces the whole path
    }
    return std::nullopt;
}

// WriteFileAtomically with the mode given, or the old file's without.
bool ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                 std::optional<mode_t> mode) {
    const auto target = FollowLinks(path);
    if (!target) {
        return false;
    }
    RemoveStaleTemporariesOf(*target);
    return ReplaceFileContents(*target, data, mode);
}

}  // namespace

std::size_t ReadFileInto(const std::filesystem::path& path, std::span<std::uint8_t> buffer) {
    FileReader file;
    if (!file.Open(path)) {
        return 0;
    }
    std::size_t done = 0;
    while (done < buffer.size()) {
        const long long n = file.ReadNext(buffer.subspan(done));
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    return ReplaceFile(path, data, std::nullopt);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         mode_t mode) {
    return ReplaceFile(path, data, mode);
}

CopyOutcome CopyFileInPieces(const std::filesystem::path& from, const std::filesystem::path& to) {
    FileReader source;
    if (!source.Open(from)) {
        return CopyOutcome::SourceUnreadable;
    }
    FileWriter target;
    if (!target.Create(to)) {
        return CopyOutcome::TargetUnwritable;
    }
    std::vector<std::uint8_t> piece(kCopyPiece);
    CopyOutcome outcome = CopyOutcome::Copied;
    for (;;) {
        const long long n = source.ReadNext(piece);
        if (n <= 0) {
            outcome = n < 0 ? CopyOutcome::SourceUnreadable : outcome;
            break;
        }
        if (!target.Write(std::span(piece).first(static_cast<std::size_t>(n)))) {
            outcome = CopyOutcome::TargetUnwritable;
            break;
        }
    }
    if (!target.Close() && outcome == CopyOutcome::Copied) {
        outcome = CopyOutcome::TargetUnwritable;
    }
    return outcome;
}

}  // namespace lumora
