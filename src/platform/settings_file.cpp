#include "platform/settings_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <vector>

#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "platform/text_conversion.h"

namespace lumora {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

// The file as lines of UTF-8 text, with what is needed to write it back in
// the form it came in.
struct IniText {
    std::vector<std::string> lines;
    bool utf16 = false;
    bool utf8Bom = false;
    std::string newline = "\n";
};

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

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

IniText ParseIni(std::string bytes) {
    IniText ini;
    if (bytes.starts_with(kUtf16LeBom)) {
        ini.utf16 = true;
        bytes = Utf16LeToUtf8(std::string_view(bytes).substr(kUtf16LeBom.size()));
    } else if (bytes.starts_with(kUtf8Bom)) {
        ini.utf8Bom = true;
        bytes.erase(0, kUtf8Bom.size());
    }
    if (bytes.find("\r\n") != std::string::npos) {
        ini.newline = "\r\n";
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ini.lines.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

// The name of a "[section]" line, or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

// Splits "key = value" into its trimmed key and value.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

// Index of the first "[section]" line matching the name.
std::optional<std::size_t> FindSection(const IniText& ini, std::string_view section) {
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const auto name = SectionName(ini.lines[i]);
        if (name && EqualsIgnoringCase(*name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

// One past the last line of the section that starts at header.
std::size_t SectionEnd(const IniText& ini, std::size_t header) {
    std::size_t end = header + 1;
    while (end < ini.lines.size() && !SectionName(ini.lines[end])) {
        ++end;
    }
    return end;
}

std::optional<std::size_t> FindKey(const IniText& ini, std::size_t header, std::string_view key) {
    const std::size_t end = SectionEnd(ini, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto entry = KeyValue(ini.lines[i]);
        if (entry && EqualsIgnoringCase(entry->first, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Lookup(const std::filesystem::path& path, std::string_view section,
                                  std::string_view key) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    const IniText ini = ParseIni(std::move(*bytes));
    const auto header = FindSection(ini, section);
    if (!header) {
        return std::nullopt;
    }
    const auto line = FindKey(ini, *header, key);
    if (!line) {
        return std::nullopt;
    }
    return std::string(KeyValue(ini.lines[*line])->second);
}

std::string Serialise(const IniText& ini) {
    std::string text;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        text += ini.lines[i];
        if (i + 1 < ini.lines.size()) {
            text += ini.newline;
        }
    }
    if (ini.utf16) {
        return std::string(kUtf16LeBom) + Utf8ToUtf16Le(text);
    }
    return ini.utf8Bom ? std::string(kUtf8Bom) + text : text;
}

}  // namespace

SettingsFile SettingsFile::App() {
    return SettingsFile(ProgramFile("app.ini"));
}

std::string SettingsFile::GetString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    return Lookup(m_path, section, key).value_or(std::string(defaultValue));
}

int SettingsFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = Lookup(m_path, section, key);
    if (!value) {
        return defaultValue;
    }
    std::string_view digits = *value;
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
    auto bytes = ReadWholeFile(m_path);
    std::error_code error;
    if (!bytes && std::filesystem::exists(m_path, error)) {
        // A file that is there but cannot be read whole is never replaced by
        // one that holds only this key.
        return false;
    }
    IniText ini = ParseIni(bytes.value_or(std::string()));
    // A file that ends with a line break parses with an empty last line;
    // keep it last so that the file still ends with one.
    const bool trailingNewline = !ini.lines.empty() && ini.lines.back().empty();
    if (trailingNewline) {
        ini.lines.pop_back();
    }
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (const auto header = FindSection(ini, section)) {
        if (const auto line = FindKey(ini, *header, key)) {
            ini.lines[*line] = entry;
        } else {
            // After the section's last non-blank line, so blank separators stay.
            std::size_t at = SectionEnd(ini, *header);
            while (at > *header + 1 && Trim(ini.lines[at - 1]).empty()) {
                --at;
            }
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    } else {
        std::string sectionLine = "[";
        sectionLine.append(section).append("]");
        ini.lines.push_back(std::move(sectionLine));
        ini.lines.push_back(entry);
    }
    ini.lines.emplace_back();
    const std::string text = Serialise(ini);
    return WriteFileAtomically(m_path,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace lumora
