/*
 * Reads and writes the chosen layout index in app.ini under config/comboSel.
 */
#include "keymap/layout_setting.h"

#include <array>
#include <string>

#include "keymap/layout_names.h"
#include "platform/settings_file.h"

namespace lumora {

int ReadStoredLayoutIndex() {
    // The fallback is the index of "France", 2. A stored value comes back unchecked.
    return SettingsFile::App().GetInt("config", "comboSel", LayoutIndexOf(kDefaultLayoutName));
}

bool StoreLayoutIndex(int layoutIndex) {
    return SettingsFile::App().WriteSections(std::array{LayoutIndexSection(layoutIndex)});
}

SettingsSection LayoutIndexSection(int layoutIndex) {
    return {"config", {{"comboSel", std::to_string(layoutIndex)}}};
}

}  // namespace lumora
