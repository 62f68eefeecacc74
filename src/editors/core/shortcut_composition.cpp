#include "editors/core/shortcut_composition.h"

#include "keymap/key_labels.h"
#include "keymap/key_table.h"

namespace lumora {
namespace {

std::string EditorSlotLabel(int layoutIndex, int keyIndex) {
    std::string label(KeyLabel(layoutIndex, keyIndex));
    const std::size_t lineBreak = label.find('\n');
    if (lineBreak != std::string::npos && lineBreak != 0) {
        label.erase(lineBreak, 1);
    }
    return label;
}

}  // namespace

bool ShortcutComposition::SelectSlot(int slot) {
    if (slot < 0 || slot >= kEditorSlotCount) {
        return false;
    }
    m_selectedSlot = slot;
    return true;
}

bool ShortcutComposition::TakeKey(int keyIndex, int layoutIndex) {
    const KeyRow* key = KeyRowByIndex(keyIndex);
    if (key == nullptr) {
        return false;
    }
    m_slots[m_selectedSlot] = {key->usage, EditorSlotLabel(layoutIndex, keyIndex)};
    return true;
}

std::string ShortcutComposition::RowText() const {
    std::string text;
    for (const EditorSlot& slot : m_slots) {
        text += "[" + slot.label + "] ";
    }
    return text;
}

std::vector<std::uint8_t> ShortcutComposition::Sequence() const {
    std::vector<std::uint8_t> sequence;
    for (const EditorSlot& slot : m_slots) {
        if (slot.code == 0) {
            break;
        }
        sequence.push_back(slot.code);
    }
    return sequence;
}

}  // namespace lumora
