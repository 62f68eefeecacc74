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

}  // namespace lumora
