#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/settings_file.h"

namespace lumora {

// g_shortcutRows in app.ini: sections "shortcutStr" (the row text) and
// "shortcutValue" (the sequence in hex, shortcut_hex.h), keys "shortcut0" to
// "shortcut49".

// Reads every row over g_shortcutRows. A missing text keeps the row's text,
// an empty or missing value its slot; the two are read independently. A
// value decodes to at most 62 bytes, followed by zeros.
void LoadShortcutRows();

// Writes both values of one row in one rewrite of app.ini. False for a row outside 0 to 49 or when
// app.ini could not be written.
bool SaveShortcutRow(int row);

// The two sections with every row, as SaveShortcutRow writes one, for a
// rewrite of app.ini that changes more than the shortcut table.
std::vector<SettingsSection> ShortcutTableSections();

// Replaces a row's text and whole slot, then saves it. A line break in the
// text (a legend of three lines keeps one in the shortcut editor) or another
// control character becomes a space, as app.ini keeps each value on one line
// (one_line_value.h). False, with the row unchanged, for a row outside 0 to
// 49 or a sequence longer than 62 bytes; also false when the row changed but
// app.ini could not be written.
bool SetShortcutRow(int row, std::string_view text, std::span<const std::uint8_t> sequence);

}  // namespace lumora
