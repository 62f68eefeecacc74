#include "platform/settings_file.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "platform/program_folder_lock.h"
#include "platform/settings_file_sections.h"

namespace lumora {
namespace {

constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileSize) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    const std::size_t read =
        ReadFileInto(path, {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
    if (read != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

SettingsFile SettingsFile::App() {
    return SettingsFile(ProgramFile("app.ini"), AdministratorSettingsFiles());
}

struct SettingsFile::Source {
    IniText ini;
    std::filesystem::path path;
};

std::vector<SettingsFile::Source> SettingsFile::ReadSources() const {
    std::vector<Source> sources;
    const auto add = [&sources](const std::filesystem::path& path) {
        if (const auto bytes = ReadWholeFile(path)) {
            sources.push_back({ParseIni(*bytes), path});
        }
    };
    add(m_path);
    std::ranges::for_each(m_defaults, add);
    return sources;
}

std::optional<SettingsFile::Found> SettingsFile::Find(const std::vector<Source>& sources,
                                                      std::string_view section,
                                                      std::string_view key) {
    for (const Source& source : sources) {
        if (auto value = FindValue(source.ini, section, key)) {
            return Found{std::move(*value), source.path};
        }
    }
    return std::nullopt;
}

std::optional<SettingsFile::Found> SettingsFile::Find(std::string_view section,
                                                      std::string_view key) const {
    return Find(ReadSources(), section, key);
}

std::filesystem::path SettingsFile::SourceOf(std::string_view section, std::string_view key) const {
    const auto found = Find(section, key);
    return found ? found->source : m_path;
}

std::string SettingsFile::GetString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    const auto found = Find(section, key);
    return found ? found->value : std::string(defaultValue);
}

std::vector<std::string> SettingsFile::GetStrings(
    std::string_view section, std::span<const SettingsValue> keysAndDefaults) const {
    const std::vector<Source> sources = ReadSources();
    std::vector<std::string> values;
    values.reserve(keysAndDefaults.size());
    for (const SettingsValue& wanted : keysAndDefaults) {
        const auto found = Find(sources, section, wanted.key);
        values.push_back(found ? found->value : wanted.value);
    }
    return values;
}

int SettingsFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const auto found = Find(section, key);
    if (!found) {
        return defaultValue;
    }
    std::string_view digits = found->value;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        number = std::min<long long>(number * 10 + (c - '0'), 1LL + INT_MAX);
    }
    number = negative ? -number : number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool SettingsFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) const {
    return Rewrite([&](IniText& ini) { SetValue(ini, section, key, value); });
}

bool SettingsFile::WriteStrings(std::string_view section,
                                std::span<const SettingsValue> values) const {
    const SettingsSection keys{std::string(section), {values.begin(), values.end()}};
    return WriteSections(std::span(&keys, 1));
}

bool SettingsFile::WriteSections(std::span<const SettingsSection> sections) const {
    return Rewrite([&](IniText& ini) {
        for (const SettingsSection& section : sections) {
            for (const SettingsValue& value : section.values) {
                SetValue(ini, section.name, value.key, value.value);
            }
        }
    });
}

bool SettingsFile::Rewrite(const std::function<void(IniText&)>& change) const {
    const ProgramFolderLock lock(m_path.parent_path());
    if (!lock.held()) {
        return false;
    }
    const auto bytes = ReadWholeFile(m_path);
    std::error_code error;
    if (!bytes && std::filesystem::exists(m_path, error)) {
        // A file that is there but cannot be read whole is never replaced by
        // one that holds only the new keys.
        return false;
    }
    IniText ini = ParseIni(bytes.value_or(std::string()));
    if (bytes && SerialiseIni(ini) != *bytes) {
        // Text that does not convert back to the same bytes (broken UTF-16)
        // would come out changed beyond the keys: leave the file alone.
        return false;
    }
    change(ini);
    const std::string text = SerialiseIni(ini);
    return WriteFileAtomically(m_path,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace lumora
