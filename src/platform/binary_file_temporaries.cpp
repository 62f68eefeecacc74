#include "platform/binary_file_temporaries.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>

namespace lumora {
namespace {

// A rewrite takes a moment; a temporary file this old is a leftover even when
// its process id has since been given to another process.
constexpr auto kStaleAge = std::chrono::minutes(10);

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".lumora-tmp-";
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Whether the process id that leads "<pid>-<n>" names no running process.
bool WriterIsGone(std::string_view suffix) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    return error == std::errc() && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool IsOld(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto written = entry.last_write_time(error);
    return !error && std::filesystem::file_time_type::clock::now() - written > kStaleAge;
}

}  // namespace

int CreateTemporaryFor(const std::filesystem::path& target, mode_t mode,
                       std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base =
        FolderOf(target) / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = base.string() + std::to_string(counter++);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void RemoveStaleTemporariesOf(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator entry(FolderOf(target), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(prefix) &&
            (WriterIsGone(std::string_view(name).substr(prefix.size())) || IsOld(*entry))) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace lumora
