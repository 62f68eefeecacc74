#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "keymap/key_map_types.h"

namespace lumora {

// The shortcut page's 50 rows. A row's code sequence is its slot up to the
// first zero byte; a sequence is at most 62 bytes, so a zero always ends it.
inline constexpr int kShortcutRowCount = kTableRowCount;
inline constexpr std::size_t kShortcutSlotSize = 63;
inline constexpr std::size_t kMaxShortcutSequence = kShortcutSlotSize - 1;

using ShortcutSlot = std::array<std::uint8_t, kShortcutSlotSize>;

struct ShortcutRow {
    std::string text;  // UTF-8, as the grid shows it
    ShortcutSlot slot{};
};

using ShortcutRows = std::array<ShortcutRow, kShortcutRowCount>;

constexpr bool IsShortcutRow(int row) {
    return row >= 0 && row < kShortcutRowCount;
}

// The rows a fresh installation offers: Ctrl+Shift+Esc, Win+D, Win+E, Win+L,
// Win+Up, then 45 empty rows.
ShortcutRows StartShortcutRows();

// Process-wide, from program start with the start rows; app.ini is read over
// them each time the assignment window opens (shortcut_settings.h).
extern ShortcutRows g_shortcutRows;

std::span<const std::uint8_t> ShortcutSequence(const ShortcutRow& row);

// Replaces the whole slot: the sequence, then zeros. False, with the row
// unchanged, for a sequence longer than 62 bytes.
bool SetShortcutSequence(ShortcutRow& row, std::span<const std::uint8_t> sequence);

// Assigns the code sequence of a row of g_shortcutRows to a key: record
// {AssignShortcut, row, 0}, payload the sequence. False, with nothing changed,
// for a row outside 0 to 49 or a key index outside 0 to 111.
bool AssignShortcutRow(int keyIndex, int row);

}  // namespace lumora
