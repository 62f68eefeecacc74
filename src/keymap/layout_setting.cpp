#include "keymap/layout_setting.h"

#include <string>

#include "keymap/layout_names.h"
#include "platform/settings_file.h"

namespace lumora {

int ReadStoredLayoutIndex() {
    return SettingsFile::App().GetInt("config", "comboSel", LayoutIndexOf(kDefaultLayoutName));
}

bool StoreLayoutIndex(int layoutIndex) {
    return SettingsFile::App().WriteString("config", "comboSel", std::to_string(layoutIndex));
}

}  // namespace lumora
