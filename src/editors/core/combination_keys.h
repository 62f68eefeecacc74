#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

// The modifier keys held while a key is pressed; the two Win keys apart.
struct HeldModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool leftWin = false;
    bool rightWin = false;
};

// A key combination as a shortcut row takes it: the text ("Ctrl+Shift+A")
// and the sequence (held modifiers in the order Ctrl E0, Shift E1, Alt E2,
// Win E3, each once, then the key's usage, then FF).
struct CapturedCombination {
    std::string text;
    std::vector<std::uint8_t> sequence;
};

// The combination of a key pressed with modifiers held. The key is given by
// its Windows virtual-key code, in which the rules are written; only F1 to
// F12, the digits, the letters (upper case) and the keypad digits end one.
// Nothing for any other key, when no modifier is held, and for what the
// window system takes as a system key: F10, or Alt held without Ctrl.
std::optional<CapturedCombination> CaptureCombination(const HeldModifiers& held, int virtualKey);

}  // namespace lumora
