#include "editors/core/custom_text_table.h"

#include <algorithm>
#include <vector>

#include "platform/program_folder_lock.h"
#include "platform/settings_file.h"

namespace lumora {
namespace {

constexpr std::string_view kSection = "customStr";

std::string RowKey(int row) {
    return "custom" + std::to_string(row);
}

}  // namespace

CustomTexts g_customTexts{};

void LoadCustomTexts() {
    std::vector<SettingsValue> keys;
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        keys.push_back({RowKey(row), g_customTexts[row]});
    }
    const std::vector<std::string> texts = SettingsFile::App().GetStrings(kSection, keys);
    std::ranges::copy(texts, g_customTexts.begin());
}

bool SaveCustomTexts() {
    // One rewrite of app.ini for all rows, not one for each.
    return SettingsFile::App().WriteSections(std::array{CustomTextSection()});
}

bool SaveEditedCustomTexts(const CustomTexts& shown, const CustomTexts& edited) {
    const ProgramFolderLock lock;
    LoadCustomTexts();
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        if (edited[row] != shown[row]) {
            g_customTexts[row] = edited[row];
        }
    }
    return SaveCustomTexts();
}

SettingsSection CustomTextSection() {
    SettingsSection section{std::string(kSection), {}};
    section.values.reserve(kCustomTextRowCount);
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        section.values.push_back({RowKey(row), g_customTexts[row]});
    }
    return section;
}

}  // namespace lumora
