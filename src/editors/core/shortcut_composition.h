#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

// What the shortcut editor composes: up to six keys of the keyboard, each
// taken into the selected slot by releasing it on the PC keyboard.
inline constexpr int kEditorSlotCount = 6;

struct EditorSlot {
    std::uint8_t code = 0;  // the key's HID usage; 0 for an empty slot
    // The key's legend in the chosen layout with its first line break
    // removed ("!\n1" shows "!1"), unless the legend begins with it.
    std::string label;
};

// A new composition has six empty slots and slot 0 selected, as the editor
// has each time it opens.
class ShortcutComposition {
public:
    // False, with the selection unchanged, for a slot outside 0 to 5.
    bool SelectSlot(int slot);
    int selectedSlot() const { return m_selectedSlot; }

    // Puts a key into the selected slot, replacing what it held; the
    // selection stays. False, with nothing changed, for a key index outside
    // 0 to 111.
    bool TakeKey(int keyIndex, int layoutIndex);

    // Not "slots", which Qt takes as a keyword.
    const std::array<EditorSlot, kEditorSlotCount>& editorSlots() const { return m_slots; }

    // The row text: each slot's label as "[label] ", empty slots included.
    std::string RowText() const;

    // The row's sequence: the slot codes in order up to the first empty slot.
    std::vector<std::uint8_t> Sequence() const;

private:
    std::array<EditorSlot, kEditorSlotCount> m_slots{};
    int m_selectedSlot = 0;
};

}  // namespace lumora
