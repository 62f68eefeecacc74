#include "editors/core/shortcut_table.h"

#include <algorithm>
#include <initializer_list>

#include "editors/core/key_assignment_writer.h"

namespace lumora {
namespace {

ShortcutRow StartRow(std::string text, std::initializer_list<std::uint8_t> sequence) {
    ShortcutRow row{std::move(text), {}};
    std::ranges::copy(sequence, row.slot.begin());
    return row;
}

}  // namespace

ShortcutRows StartShortcutRows() {
    ShortcutRows rows{};
    rows[0] = StartRow("Ctrl+Shift+Esc", {0xE0, 0xE1, 0x29, 0xFF});
    rows[1] = StartRow("Win+D", {0xE3, 0x07, 0xFF});
    rows[2] = StartRow("Win+E", {0xE3, 0x08, 0xFF});
    rows[3] = StartRow("Win+L", {0xE3, 0x0F, 0xFF});
    rows[4] = StartRow("Win+Up", {0xE3, 0x52, 0xFF});
    return rows;
}

ShortcutRows g_shortcutRows = StartShortcutRows();

std::span<const std::uint8_t> ShortcutSequence(const ShortcutRow& row) {
    const auto end = std::ranges::find(row.slot, 0);
    return {row.slot.begin(), end};
}

bool SetShortcutSequence(ShortcutRow& row, std::span<const std::uint8_t> sequence) {
    if (sequence.size() > kMaxShortcutSequence) {
        return false;
    }
    row.slot.fill(0);
    std::ranges::copy(sequence, row.slot.begin());
    return true;
}

bool AssignShortcutRow(int keyIndex, int row) {
    if (!IsShortcutRow(row)) {
        return false;
    }
    return WriteKeyAssignment(keyIndex, AssignShortcut, row, ShortcutSequence(g_shortcutRows[row]));
}

}  // namespace lumora
