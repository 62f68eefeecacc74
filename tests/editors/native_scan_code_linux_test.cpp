#include "editors/core/native_scan_code.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace lumora {
namespace {

// X11 and Wayland give the evdev code plus 8; the keys' scan values are those
// Windows reports for them (native_scan_code_windows_test.cpp).
TEST(NativeScanCodeTest, XKeycodeGivesTheScanValueWindowsReports) {
    constexpr std::uint16_t E = 0x100;
    const struct {
        int evdevCode;
        std::uint16_t scanValue;
    } kCases[] = {
        {KEY_A, 0x1E},         {KEY_RIGHTCTRL, E | 0x1D}, {KEY_KPENTER, E | 0x1C},
        {KEY_SYSRQ, E | 0x37}, {KEY_NUMLOCK, E | 0x45},   {KEY_PAUSE, 0x45},
        {KEY_LEFT, E | 0x4B},  {KEY_KP4, 0x4B},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ScanValueOfNativeScanCode(c.evdevCode + 8), c.scanValue) << c.evdevCode;
    }
    EXPECT_FALSE(ScanValueOfNativeScanCode(0)) << "a synthesized event";
    EXPECT_FALSE(ScanValueOfNativeScanCode(KEY_F13 + 8)) << "a key PC keyboards lack";
}

}  // namespace
}  // namespace lumora
