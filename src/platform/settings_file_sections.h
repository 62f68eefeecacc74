#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/settings_file_format.h"

namespace lumora {

// Sections and keys with the semantics of the classic profile functions:
// names match without regard to letter case, the first section and the first
// key of that name win, values are trimmed of surrounding blanks.

// The name of a "[section]" line, or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line);

// The trimmed key and value of a "key = value" line, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line);

// The value of a key, without the quotes that enclose it (as the profile
// functions drop a matching pair of single or double quotes).
std::optional<std::string> FindValue(const IniText& ini, std::string_view section,
                                     std::string_view key);

// Sets a key, keeping every other line as it was. A new key goes after the
// section's last non-blank line and a new section after the file's, so
// blank lines that separate sections or end the file stay where they are.
void SetValue(IniText& ini, std::string_view section, std::string_view key, std::string_view value);

}  // namespace lumora
