#include "editors/core/shortcut_settings.h"

#include <algorithm>
#include <string>

#include "editors/core/shortcut_hex.h"
#include "editors/core/shortcut_table.h"
#include "platform/settings_file.h"

namespace lumora {
namespace {

constexpr std::string_view kTextSection = "shortcutStr";
constexpr std::string_view kValueSection = "shortcutValue";

std::string RowKey(int row) {
    return "shortcut" + std::to_string(row);
}

bool IsShortcutRow(int row) {
    return row >= 0 && row < kShortcutRowCount;
}

// app.ini holds a value on one line: a line break (a legend of three lines
// keeps one in the shortcut editor) would cut the text, and the rest would
// read back as a line of its own.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::ranges::replace_if(
        line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

}  // namespace

void LoadShortcutRows() {
    const SettingsFile settings = SettingsFile::App();
    for (int r = 0; r < kShortcutRowCount; ++r) {
        ShortcutRow& row = g_shortcutRows[r];
        const std::string key = RowKey(r);
        row.text = settings.GetString(kTextSection, key, row.text);
        const std::string value = settings.GetString(kValueSection, key, "");
        if (!value.empty()) {
            SetShortcutSequence(row, ParseHexSequence(value, kMaxShortcutSequence));
        }
    }
}

bool SaveShortcutRow(int row) {
    if (!IsShortcutRow(row)) {
        return false;
    }
    const SettingsFile settings = SettingsFile::App();
    const std::string key = RowKey(row);
    const ShortcutRow& saved = g_shortcutRows[row];
    const bool textWritten = settings.WriteString(kTextSection, key, saved.text);
    const bool valueWritten =
        settings.WriteString(kValueSection, key, HexSequenceText(ShortcutSequence(saved)));
    return textWritten && valueWritten;
}

bool SetShortcutRow(int row, std::string_view text, std::span<const std::uint8_t> sequence) {
    if (!IsShortcutRow(row) || !SetShortcutSequence(g_shortcutRows[row], sequence)) {
        return false;
    }
    g_shortcutRows[row].text = OneLine(text);
    return SaveShortcutRow(row);
}

}  // namespace lumora
