#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// The keyboard's HID attributes; an interface belongs to it when all three match.
inline constexpr std::uint16_t kKeyboardVendorId = 0xBCC4;
inline constexpr std::uint16_t kKeyboardProductId = 0x1050;
inline constexpr std::uint16_t kKeyboardVersion = 0x0100;

inline constexpr std::string_view kUdevRuleName = "70-lumora-keyboard.rules";

bool IsKeyboard(const HidInterfaceInfo& info);

// Device paths compare without regard to letter case.
bool SamePath(std::string_view a, std::string_view b);

// The sentence that explains a keyboard this user may not open: whether the
// udev rule that grants access is installed, and the one command that fixes
// it (udev_rule.h); on Windows, which needs no rule, what else keeps it.
std::string NoAccessMessage(std::string_view path);

}  // namespace lumora
