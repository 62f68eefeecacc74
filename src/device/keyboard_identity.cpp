#include "device/keyboard_identity.h"

#include <algorithm>
#include <cctype>

namespace lumora {

bool IsKeyboard(const HidInterfaceInfo& info) {
    return info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId &&
           info.version == kKeyboardVersion;
}

bool SamePath(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string NoAccessMessage(std::string_view path) {
    return "A Lumora keyboard is attached at " + std::string(path) +
           " but this user may not open it; install " + std::string(kUdevRuleName) +
           " in /etc/udev/rules.d, then run 'udevadm control --reload' and plug the keyboard in "
           "again.";
}

}  // namespace lumora
