#include "editors/core/native_scan_code.h"

#include <linux/input-event-codes.h>

#include <algorithm>

#include "editors/core/editor_key_table.h"

namespace lumora {
namespace {

// X11 and Wayland report the evdev code plus 8 (the X keycode).
constexpr std::uint32_t kXKeycodeOffset = 8;

struct ScanValue {
    int evdevCode;
    std::uint16_t value;
};

constexpr std::uint16_t E = kExtendedKey;

// The set-1 scan code a PC keyboard sends for each key, with the extended
// mark as Windows reports it at the release. Num Lock and Pause are the two
// exceptions to the raw codes: Windows reports Num Lock as extended 0x45 and
// Pause as plain 0x45.
constexpr ScanValue kScanValues[] = {
    // clang-format off
    {KEY_ESC, 0x01}, {KEY_1, 0x02}, {KEY_2, 0x03}, {KEY_3, 0x04}, {KEY_4, 0x05},
    {KEY_5, 0x06}, {KEY_6, 0x07}, {KEY_7, 0x08}, {KEY_8, 0x09}, {KEY_9, 0x0A},
    {KEY_0, 0x0B}, {KEY_MINUS, 0x0C}, {KEY_EQUAL, 0x0D}, {KEY_BACKSPACE, 0x0E},
    {KEY_TAB, 0x0F}, {KEY_Q, 0x10}, {KEY_W, 0x11}, {KEY_E, 0x12}, {KEY_R, 0x13},
    {KEY_T, 0x14}, {KEY_Y, 0x15}, {KEY_U, 0x16}, {KEY_I, 0x17}, {KEY_O, 0x18},
    {KEY_P, 0x19}, {KEY_LEFTBRACE, 0x1A}, {KEY_RIGHTBRACE, 0x1B}, {KEY_ENTER, 0x1C},
    {KEY_LEFTCTRL, 0x1D}, {KEY_A, 0x1E}, {KEY_S, 0x1F}, {KEY_D, 0x20}, {KEY_F, 0x21},
    {KEY_G, 0x22}, {KEY_H, 0x23}, {KEY_J, 0x24}, {KEY_K, 0x25}, {KEY_L, 0x26},
    {KEY_SEMICOLON, 0x27}, {KEY_APOSTROPHE, 0x28}, {KEY_GRAVE, 0x29},
    {KEY_LEFTSHIFT, 0x2A}, {KEY_BACKSLASH, 0x2B}, {KEY_Z, 0x2C}, {KEY_X, 0x2D},
    {KEY_C, 0x2E}, {KEY_V, 0x2F}, {KEY_B, 0x30}, {KEY_N, 0x31}, {KEY_M, 0x32},
    {KEY_COMMA, 0x33}, {KEY_DOT, 0x34}, {KEY_SLASH, 0x35}, {KEY_RIGHTSHIFT, 0x36},
    {KEY_KPASTERISK, 0x37}, {KEY_LEFTALT, 0x38}, {KEY_SPACE, 0x39}, {KEY_CAPSLOCK, 0x3A},
    {KEY_F1, 0x3B}, {KEY_F2, 0x3C}, {KEY_F3, 0x3D}, {KEY_F4, 0x3E}, {KEY_F5, 0x3F},
    {KEY_F6, 0x40}, {KEY_F7, 0x41}, {KEY_F8, 0x42}, {KEY_F9, 0x43}, {KEY_F10, 0x44},
    {KEY_NUMLOCK, E | 0x45}, {KEY_SCROLLLOCK, 0x46},
    {KEY_KP7, 0x47}, {KEY_KP8, 0x48}, {KEY_KP9, 0x49}, {KEY_KPMINUS, 0x4A},
    {KEY_KP4, 0x4B}, {KEY_KP5, 0x4C}, {KEY_KP6, 0x4D}, {KEY_KPPLUS, 0x4E},
    {KEY_KP1, 0x4F}, {KEY_KP2, 0x50}, {KEY_KP3, 0x51}, {KEY_KP0, 0x52}, {KEY_KPDOT, 0x53},
    {KEY_102ND, 0x56}, {KEY_F11, 0x57}, {KEY_F12, 0x58},
    {KEY_KPENTER, E | 0x1C}, {KEY_RIGHTCTRL, E | 0x1D}, {KEY_KPSLASH, E | 0x35},
    {KEY_SYSRQ, E | 0x37}, {KEY_RIGHTALT, E | 0x38}, {KEY_HOME, E | 0x47},
    {KEY_UP, E | 0x48}, {KEY_PAGEUP, E | 0x49}, {KEY_LEFT, E | 0x4B}, {KEY_RIGHT, E | 0x4D},
    {KEY_END, E | 0x4F}, {KEY_DOWN, E | 0x50}, {KEY_PAGEDOWN, E | 0x51},
    {KEY_INSERT, E | 0x52}, {KEY_DELETE, E | 0x53}, {KEY_PAUSE, 0x45},
    {KEY_LEFTMETA, E | 0x5B}, {KEY_RIGHTMETA, E | 0x5C}, {KEY_COMPOSE, E | 0x5D},
    // clang-format on
};

}  // namespace

std::optional<std::uint16_t> ScanValueOfNativeScanCode(std::uint32_t nativeScanCode) {
    if (nativeScanCode <= kXKeycodeOffset) {
        return std::nullopt;
    }
    const auto evdevCode = static_cast<int>(nativeScanCode - kXKeycodeOffset);
    const auto key = std::ranges::find(kScanValues, evdevCode, &ScanValue::evdevCode);
    if (key == std::ranges::end(kScanValues)) {
        return std::nullopt;
    }
    return key->value;
}

}  // namespace lumora
