#include "editors/core/shortcut_settings.h"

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
    g_shortcutRows[row].text = text;
    return SaveShortcutRow(row);
}

}  // namespace lumora
