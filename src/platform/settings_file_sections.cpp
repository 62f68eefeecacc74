#include "platform/settings_file_sections.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace lumora {
namespace {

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

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Index of the first "[section]" line matching the name.
std::optional<std::size_t> FindSection(const IniText& ini, std::string_view section) {
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const auto name = SectionName(ini.lines[i].text);
        if (name && EqualsIgnoringCase(*name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

// One past the last line of the section that starts at header.
std::size_t SectionEnd(const IniText& ini, std::size_t header) {
    std::size_t end = header + 1;
    while (end < ini.lines.size() && !SectionName(ini.lines[end].text)) {
        ++end;
    }
    return end;
}

std::optional<std::size_t> FindKey(const IniText& ini, std::size_t header, std::string_view key) {
    const std::size_t end = SectionEnd(ini, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto entry = KeyValue(ini.lines[i].text);
        if (entry && EqualsIgnoringCase(entry->first, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// One past the last non-blank line in [begin, end).
std::size_t AfterLastNonBlank(const IniText& ini, std::size_t begin, std::size_t end) {
    while (end > begin && Trim(ini.lines[end - 1].text).empty()) {
        --end;
    }
    return end;
}

// Inserts whole lines at index at; a last line without a line break gets one
// first, so that the new lines do not run on from it.
void InsertLines(IniText& ini, std::size_t at, std::initializer_list<std::string> texts) {
    if (at > 0 && ini.lines[at - 1].ending.empty()) {
        ini.lines[at - 1].ending = ini.newline;
    }
    for (const std::string& text : texts) {
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at++),
                         IniLine{text, ini.newline});
    }
}

}  // namespace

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

std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

std::optional<std::string> FindValue(const IniText& ini, std::string_view section,
                                     std::string_view key) {
    const auto header = FindSection(ini, section);
    if (!header) {
        return std::nullopt;
    }
    const auto line = FindKey(ini, *header, key);
    if (!line) {
        return std::nullopt;
    }
    return std::string(Unquote(KeyValue(ini.lines[*line].text)->second));
}

void SetValue(IniText& ini, std::string_view section, std::string_view key,
              std::string_view value) {
    std::string entry = std::string(key) + "=" + std::string(value);
    const auto header = FindSection(ini, section);
    if (!header) {
        std::string sectionLine = "[";
        sectionLine.append(section).append("]");
        InsertLines(ini, AfterLastNonBlank(ini, 0, ini.lines.size()),
                    {std::move(sectionLine), std::move(entry)});
    } else if (const auto line = FindKey(ini, *header, key)) {
        ini.lines[*line].text = std::move(entry);
    } else {
        InsertLines(ini, AfterLastNonBlank(ini, *header + 1, SectionEnd(ini, *header)),
                    {std::move(entry)});
    }
}

}  // namespace lumora
