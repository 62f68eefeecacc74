#pragma once

#include <array>
#include <string>

#include "keymap/key_map_types.h"
#include "platform/settings_file.h"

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

// Writes the rows in which edited differs from shown (the rows as an editor
// showed them) over what app.ini holds by now, so that a row another run
// changed meanwhile keeps that run's text; g_customTexts then holds every
// row. False when app.ini could not be written.
bool SaveEditedCustomTexts(const CustomTexts& shown, const CustomTexts& edited);

// The section with all 50 rows, as SaveCustomTexts writes it, for a rewrite
// of app.ini that changes more than the text table.
SettingsSection CustomTextSection();

}  // namespace lumora
