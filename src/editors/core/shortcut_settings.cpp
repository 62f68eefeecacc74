#include "editors/core/shortcut_settings.h"

#include <string>
#include <vector>

#include "editors/core/shortcut_hex.h"
#include "editors/core/shortcut_table.h"
#include "platform/one_line_value.h"
#include "platform/program_folder_lock.h"
#include "platform/settings_file.h"

namespace lumora {
namespace {

constexpr std::string_view kTextSection = "shortcutStr";
constexpr std::string_view kValueSection = "shortcutValue";

std::string RowKey(int row) {
    return "shortcut" + std::to_string(row);
}

// The rows first to last - 1: their texts and their values.
std::vector<SettingsSection> RowSections(int first, int last) {
    std::vector<SettingsSection> sections{{std::string(kTextSection), {}},
                                          {std::string(kValueSection), {}}};
    for (int r = first; r < last; ++r) {
        sections[0].values.push_back({RowKey(r), g_shortcutRows[r].text});
        sections[1].values.push_back(
            {RowKey(r), HexSequenceText(ShortcutSequence(g_shortcutRows[r]))});
    }
    return sections;
}

}  // namespace

void LoadShortcutRows() {
    std::vector<SettingsValue> texts;
    std::vector<SettingsValue> values;
    for (int r = 0; r < kShortcutRowCount; ++r) {
        texts.push_back({RowKey(r), g_shortcutRows[r].text});
        values.push_back({RowKey(r), ""});
    }
    // Both sections from the same version of the file.
    const ProgramFolderLock lock;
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
    // Text and value in one rewrite, so that no row is ever left with one of them.
    return SettingsFile::App().WriteSections(RowSections(row, row + 1));
}

std::vector<SettingsSection> ShortcutTableSections() {
    return RowSections(0, kShortcutRowCount);
}

bool SetShortcutRow(int row, std::string_view text, std::span<const std::uint8_t> sequence) {
    if (!IsShortcutRow(row) || !SetShortcutSequence(g_shortcutRows[row], sequence)) {
        return false;
    }
    g_shortcutRows[row].text = FlattenToOneLine(text);
    return SaveShortcutRow(row);
}

}  // namespace lumora
