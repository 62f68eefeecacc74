#include "editors/core/shortcut_settings.h"

#include <string>
#include <vector>

#include "editors/core/shortcut_hex.h"
#include "editors/core/shortcut_table.h"
#include "platform/one_line_value.h"
#include "platform/settings_file.h"

namespace lumora {
namespace {

constexpr std::string_view kTextSection = "shortcutStr";
constexpr std::string_view kValueSection = "shortcutValue";

std::string RowKey(int row) {
    return "shortcut" + std::to_string(row);
}

// Writes the rows first to last - 1, one rewrite of app.ini for each section.
bool SaveRows(int first, int last) {
    std::vector<SettingsValue> texts;
    std::vector<SettingsValue> values;
    for (int r = first; r < last; ++r) {
        texts.push_back({RowKey(r), g_shortcutRows[r].text});
        values.push_back({RowKey(r), HexSequenceText(ShortcutSequence(g_shortcutRows[r]))});
    }
    const SettingsFile settings = SettingsFile::App();
    const bool textsWritten = settings.WriteStrings(kTextSection, texts);
    const bool valuesWritten = settings.WriteStrings(kValueSection, values);
    return textsWritten && valuesWritten;
}

}  // namespace

void LoadShortcutRows() {
    std::vector<SettingsValue> texts;
    std::vector<SettingsValue> values;
    for (int r = 0; r < kShortcutRowCount; ++r) {
        texts.push_back({RowKey(r), g_shortcutRows[r].text});
        values.push_back({RowKey(r), ""});
    }
    const SettingsFile settings = SettingsFile::App();
    const std::vector<std::string> textsRead = settings.GetStrings(kTextSection, texts);
    const std::vector<std::string> valuesRead = settings.GetStrings(kValueSection, values);
    for (int r = 0; r < kShortcutRowCount; ++r) {
        ShortcutRow& row = g_shortcutRows[r];
        row.text = textsRead[r];
        if (!valuesRead[r].empty()) {
            SetShortcutSequence(row, ParseHexSequence(valuesRead[r], kMaxShortcutSequence));
        }
    }
}

bool SaveShortcutRow(int row) {
    if (!IsShortcutRow(row)) {
        return false;
    }
    return SaveRows(row, row + 1);
}

bool SaveShortcutRows() {
    return SaveRows(0, kShortcutRowCount);
}

bool SetShortcutRow(int row, std::string_view text, std::span<const std::uint8_t> sequence) {
    if (!IsShortcutRow(row) || !SetShortcutSequence(g_shortcutRows[row], sequence)) {
        return false;
    }
    g_shortcutRows[row].text = FlattenToOneLine(text);
    return SaveShortcutRow(row);
}

}  // namespace lumora
