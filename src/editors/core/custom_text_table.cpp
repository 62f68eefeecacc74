#include "editors/core/custom_text_table.h"

#include <vector>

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
    const SettingsFile settings = SettingsFile::App();
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        g_customTexts[row] = settings.GetString(kSection, RowKey(row), g_customTexts[row]);
    }
}

bool SaveCustomTexts() {
    std::vector<SettingsValue> values;
    values.reserve(kCustomTextRowCount);
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        values.push_back({RowKey(row), g_customTexts[row]});
    }
    // One rewrite of app.ini for all rows, not one for each.
    return SettingsFile::App().WriteStrings(kSection, values);
}

}  // namespace lumora
