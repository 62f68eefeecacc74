#include "platform/binary_file_temporaries.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <string>

#include "platform/process_id.h"

namespace lumora {
namespace {

// A rewrite takes a moment; a temporary file this old is a leftover even when
// its process id has since been given to another process.
constexpr auto kStaleAge = std::chrono::minutes(10);

// Built of path pieces, so that a name in any script stays as the system
// spells it.
std::filesystem::path TemporaryPrefix(const std::filesystem::path& target) {
    std::filesystem::path prefix(".");
    prefix += target.filename();
    prefix += ".lumora-tmp-";
    return prefix;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Whether the process id that leads "<pid>-<n>" names no running process.
bool WriterIsGone(const std::filesystem::path& suffix) {
    const std::u8string text = suffix.u8string();
    const char* begin = reinterpret_cast<const char*>(text.data());
    long long pid = 0;
    const auto [end, error] = std::from_chars(begin, begin + text.size(), pid);
    return error == std::errc() && pid > 0 && ProcessIsGone(pid);
}

bool IsOld(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto written = entry.last_write_time(error);
    return !error && std::filesystem::file_time_type::clock::now() - written > kStaleAge;
}

}  // namespace

bool CreateTemporaryFor(
    const std::filesystem::path& target, std::filesystem::path& temporary,
    const std::function<TemporaryCreation(const std::filesystem::path&)>& create) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path base = FolderOf(target) / TemporaryPrefix(target);
    base += std::to_string(CurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = base;
        temporary += std::to_string(counter++);
        const TemporaryCreation created = create(temporary);
        if (created != TemporaryCreation::NameTaken) {
            return created == TemporaryCreation::Created;
        }
    }
    return false;
}

void RemoveStaleTemporariesOf(const std::filesystem::path& target) {
    const std::filesystem::path::string_type prefix = TemporaryPrefix(target).native();
    std::error_code error;
    std::filesystem::directory_iterator entry(FolderOf(target), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::filesystem::path::string_type name = entry->path().filename().native();
        if (name.starts_with(prefix) &&
            (WriterIsGone(name.substr(prefix.size())) || IsOld(*entry))) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace lumora
