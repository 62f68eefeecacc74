#include "editors/core/custom_text_table.h"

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
    const SettingsFile settings = SettingsFile::App();
    bool allWritten = true;
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        allWritten = settings.WriteString(kSection, RowKey(row), g_customTexts[row]) && allWritten;
    }
    return allWritten;
}

}  // namespace lumora
