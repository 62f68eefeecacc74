#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

struct IniText;

// One key and its value, for writing several keys at once.
struct SettingsValue {
    std::string key;
    std::string value;
};

// Keys of one section, for writing several sections at once.
struct SettingsSection {
    std::string name;
    std::vector<SettingsValue> values;
};

// An initialisation file of sections and keys, read and written with the
// semantics of the classic profile functions (settings_file_sections.h); a
// missing file, section or key gives the default. Narrow, UTF-8 and UTF-16
// files of either byte order are read and written back in their own form.
// Every call reads the file afresh, so several writers never see stale data.
// Keys that the file lacks are read from its defaults, files that are only
// ever read, the first that has the key winning.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path,
                          std::vector<std::filesystem::path> defaults = {})
        : m_path(std::move(path)), m_defaults(std::move(defaults)) {}

    // The program's own app.ini in the program folder, over the administrator's
    // defaults (program_folder.h).
    static SettingsFile App();

    const std::filesystem::path& path() const { return m_path; }

    // The file whose value of the key is read: the file itself when no file
    // has the key, so that a user is told where to set it.
    std::filesystem::path SourceOf(std::string_view section, std::string_view key) const;

    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;

    // Several keys of one section, each as GetString gives it, in their order:
    // the pairs hold the keys and their defaults. Each file is read once.
    std::vector<std::string> GetStrings(std::string_view section,
                                        std::span<const SettingsValue> keysAndDefaults) const;

    // The leading decimal number of the value (an optional sign, then digits);
    // a value without digits gives 0, a missing key gives the default.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets one key, keeping every other line of the file as it was; creates the
    // file and the section when missing. The file is read and replaced
    // atomically (binary_file.h) under the lock of its folder
    // (program_folder_lock.h), so that writers never lose each other's keys.
    // False, with the file untouched, when it cannot be read, the lock cannot
    // be taken, or the file would not be written back byte for byte apart
    // from the key. The defaults are never written, nor copied into the file.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

    // Sets several keys of one section as WriteString does, in one rewrite of
    // the file: all of them or, when it fails, none.
    bool WriteStrings(std::string_view section, std::span<const SettingsValue> values) const;

    // Sets the keys of several sections in one rewrite, as WriteStrings does.
    bool WriteSections(std::span<const SettingsSection> sections) const;

private:
    // Reads the file afresh, applies change and writes it back atomically.
    bool Rewrite(const std::function<void(IniText&)>& change) const;

    struct Found {
        std::string value;
        std::filesystem::path source;
    };
    struct Source;
    // The file and then its defaults, each read once; unreadable ones left out.
    std::vector<Source> ReadSources() const;
    static std::optional<Found> Find(const std::vector<Source>& sources, std::string_view section,
                                     std::string_view key);
    std::optional<Found> Find(std::string_view section, std::string_view key) const;

    std::filesystem::path m_path;
    std::vector<std::filesystem::path> m_defaults;
};

}  // namespace lumora
