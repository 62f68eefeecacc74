#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

// An initialisation file of sections and keys, read and written with the
// semantics of the classic profile functions (settings_file_sections.h); a
// missing file, section or key gives the default. Narrow, UTF-8 and UTF-16
// files of either byte order are read and written back in their own form.
// Every call reads the file afresh, so several writers never see stale data.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // The program's own app.ini in the program folder.
    static SettingsFile App();

    const std::filesystem::path& path() const { return m_path; }

    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;

    // The leading decimal number of the value (an optional sign, then digits);
    // a value without digits gives 0, a missing key gives the default.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets one key, keeping every other line of the file as it was; creates the
    // file and the section when missing. The file is replaced atomically
    // (binary_file.h). False, with the file untouched, when it cannot be read
    // or would not be written back byte for byte apart from the key.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::filesystem::path m_path;
};

}  // namespace lumora
