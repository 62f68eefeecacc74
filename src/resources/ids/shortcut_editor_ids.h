#pragma once

// The shortcut editor: its template and controls.
namespace lumora::shortcut_editor_ids {

inline constexpr int kTemplate = 149;

// The six key slots, left to right: slot i (0 to 5) has button kFirstSlotButton + i.
inline constexpr int kFirstSlotButton = 1060;

constexpr int SlotButton(int slot) {
    return kFirstSlotButton + slot;
}

inline constexpr int kOkButton = 1;  // the dialog's default button

// Under the slots and OK: how the editor is steered by keyboard.
inline constexpr int kSteeringLine = 1066;

}  // namespace lumora::shortcut_editor_ids
