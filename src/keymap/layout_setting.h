#pragma once

#include "platform/settings_file.h"

namespace lumora {

// The chosen layout index, kept in app.ini (section "config", key "comboSel").
// Reading gives the stored number as it is, the index of "France" when none is
// stored; callers pass it through ValidLayoutIndex before using it.
int ReadStoredLayoutIndex();
bool StoreLayoutIndex(int layoutIndex);

// The section and key that StoreLayoutIndex writes, for a rewrite of app.ini
// that changes more than the layout.
SettingsSection LayoutIndexSection(int layoutIndex);

}  // namespace lumora
