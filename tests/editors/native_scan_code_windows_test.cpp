#include "editors/core/native_scan_code.h"

#include <gtest/gtest.h>

#include "editors/core/editor_key_table.h"

namespace lumora {
namespace {

// Qt on Windows gives a key message's scan code with its extended flag as
// bit 8; the key table's scan values name a key the same way.
TEST(NativeScanCodeTest, WindowsScanCodeAndExtendedFlagGiveTheScanValue) {
    constexpr std::uint32_t E = 0x100;
    const struct {
        const char* key;
        std::uint32_t native;
        int keyIndex;
    } kCases[] = {
        {"Esc", 0x01, 0},
        {"A", 0x1E, 42},
        {"Z", 0x2C, 56},
        {"Enter", 0x1C, 53},
        {"Left Ctrl", 0x1D, 67},
        {"Right Ctrl", E | 0x1D, 74},
        {"Left Alt", 0x38, 69},
        {"Right Alt", E | 0x38, 71},
        {"Win", E | 0x5B, 68},
        {"Menu", E | 0x5D, 73},
        {"Keypad /", E | 0x35, 84},
        {"Keypad *", 0x37, 85},
        {"Insert", E | 0x52, 88},
        {"Home", E | 0x47, 89},
        {"Keypad 7", 0x47, 91},
        {"Delete", E | 0x53, 94},
        {"End", E | 0x4F, 95},
        {"Page Up", E | 0x49, 100},
        {"Up", E | 0x48, 101},
        {"Page Down", E | 0x51, 102},
        {"Left", E | 0x4B, 106},
        {"Keypad 4", 0x4B, 97},
        {"Right", E | 0x4D, 108},
        // Quirks: Print Screen is extended *, Num Lock extended and Pause plain 0x45.
        {"Print Screen", E | 0x37, 82},
        {"Num Lock", E | 0x45, 83},
        {"Pause", 0x45, 90},
        // The keyboard has no keypad Enter; it is not taken for Enter.
        {"Keypad Enter", E | 0x1C, -1},
    };
    for (const auto& c : kCases) {
        const auto scanValue = ScanValueOfNativeScanCode(c.native);
        ASSERT_TRUE(scanValue) << c.key;
        EXPECT_EQ(EditorKeyIndexOfScanValue(*scanValue), c.keyIndex) << c.key;
    }
    EXPECT_FALSE(ScanValueOfNativeScanCode(0)) << "a synthesized event";
    EXPECT_FALSE(ScanValueOfNativeScanCode(E)) << "the extended flag alone";
}

}  // namespace
}  // namespace lumora
