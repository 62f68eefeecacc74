#pragma once

#include <array>
#include <string>

#include "keymap/key_map_types.h"

namespace lumora {

// The custom text page's 50 rows (UTF-8), empty at program start. app.ini
// keeps them in section "customStr", keys "custom0" to "custom49".
inline constexpr int kCustomTextRowCount = kTableRowCount;

using CustomTexts = std::array<std::string, kCustomTextRowCount>;

extern CustomTexts g_customTexts;

// Reads every row over g_customTexts; a missing key keeps the row's text.
void LoadCustomTexts();

// Writes all 50 rows. False when app.ini could not be written.
bool SaveCustomTexts();

}  // namespace lumora
