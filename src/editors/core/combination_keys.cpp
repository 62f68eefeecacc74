#include "editors/core/combination_keys.h"

namespace lumora {
namespace {

constexpr int kVirtualKeyF1 = 0x70;
constexpr int kVirtualKeyF10 = 0x79;
constexpr int kVirtualKeyF12 = 0x7B;
constexpr int kVirtualKeyNumpad0 = 0x60;
constexpr int kVirtualKeyNumpad9 = 0x69;

struct CombinationKey {
    std::string name;
    std::uint8_t usage;
};

std::optional<CombinationKey> CombinationKeyOf(int vk) {
    if (vk >= kVirtualKeyF1 && vk <= kVirtualKeyF12) {
        return CombinationKey{"F" + std::to_string(vk - 0x6F),
                              static_cast<std::uint8_t>(vk - 0x36)};
    }
    if (vk == '0') {
        return CombinationKey{"0", 0x27};
    }
    if (vk >= '1' && vk <= '9') {
        return CombinationKey{std::string(1, static_cast<char>(vk)),
                              static_cast<std::uint8_t>(vk - 0x13)};
    }
    if (vk >= 'A' && vk <= 'Z') {
        return CombinationKey{std::string(1, static_cast<char>(vk)),
                              static_cast<std::uint8_t>(vk - 0x3D)};
    }
    if (vk == kVirtualKeyNumpad0) {
        return CombinationKey{"NUM0", 0x62};
    }
    if (vk > kVirtualKeyNumpad0 && vk <= kVirtualKeyNumpad9) {
        return CombinationKey{"NUM" + std::to_string(vk - kVirtualKeyNumpad0),
                              static_cast<std::uint8_t>(vk - 8)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<CapturedCombination> CaptureCombination(const HeldModifiers& held, int virtualKey) {
    const bool systemKey = virtualKey == kVirtualKeyF10 || (held.alt && !held.ctrl);
    const bool anyHeld = held.ctrl || held.shift || held.alt || held.leftWin || held.rightWin;
    const std::optional<CombinationKey> key = CombinationKeyOf(virtualKey);
    if (systemKey || !anyHeld || !key) {
        return std::nullopt;
    }
    CapturedCombination combination;
    const auto add = [&combination](bool isHeld, const char* name, std::uint8_t usage) {
        if (isHeld) {
            combination.text += name;
            combination.sequence.push_back(usage);
        }
    };
    add(held.ctrl, "Ctrl+", 0xE0);
    add(held.shift, "Shift+", 0xE1);
    add(held.alt, "Alt+", 0xE2);
    add(held.leftWin || held.rightWin, "Win+", 0xE3);
    // Both Win keys held: the text names each, the sequence holds Win once.
    if (held.leftWin && held.rightWin) {
        combination.text += "Win+";
    }
    combination.text += key->name;
    combination.sequence.push_back(key->usage);
    combination.sequence.push_back(0xFF);
    return combination;
}

}  // namespace lumora
