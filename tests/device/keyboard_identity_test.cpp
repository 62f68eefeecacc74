#include "device/keyboard_identity.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(KeyboardIdentity, AllThreeAttributesMustMatch) {
    const HidInterfaceInfo keyboard{"", kKeyboardVendorId, kKeyboardProductId, kKeyboardVersion};
    EXPECT_TRUE(IsKeyboard(keyboard));
    for (std::uint16_t HidInterfaceInfo::*attribute :
         {&HidInterfaceInfo::vendorId, &HidInterfaceInfo::productId, &HidInterfaceInfo::version}) {
        HidInterfaceInfo other = keyboard;
        ++(other.*attribute);
        EXPECT_FALSE(IsKeyboard(other));
    }
}

TEST(KeyboardIdentity, InterfacePathsCompareWithoutLetterCase) {
    // A Windows removal notice may spell the interface path in other letters
    // than the search found it.
    const std::string found =
        R"(\\?\hid#vid_bcc4&pid_1050#7&2b3c4d5e&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";
    EXPECT_TRUE(SamePath(
        found,
        R"(\\?\HID#VID_BCC4&PID_1050#7&2B3C4D5E&0&0000#{4D1E55B2-F16F-11CF-88CB-001111000030})"));
    EXPECT_FALSE(SamePath(
        found,
        R"(\\?\hid#vid_bcc4&pid_1050#7&2b3c4d5e&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030})"));
    EXPECT_FALSE(SamePath(found, found.substr(0, found.size() - 1)));
}

}  // namespace
}  // namespace lumora
