#include "editors/capture/combination_capture.h"

#include <linux/input-event-codes.h>

#include <QKeyEvent>
#include <algorithm>

#include "editors/capture/evdev_key.h"

namespace lumora {
namespace {

struct PhysicalKey {
    int evdevCode;
    int virtualKey;
};

// The keys that can end a combination, by place: the virtual key Windows
// gives each with a US layout.
constexpr PhysicalKey kCombinationKeys[] = {
    // clang-format off
    {KEY_F1, 0x70}, {KEY_F2, 0x71}, {KEY_F3, 0x72}, {KEY_F4, 0x73}, {KEY_F5, 0x74},
    {KEY_F6, 0x75}, {KEY_F7, 0x76}, {KEY_F8, 0x77}, {KEY_F9, 0x78}, {KEY_F10, 0x79},
    {KEY_F11, 0x7A}, {KEY_F12, 0x7B},
    {KEY_1, '1'}, {KEY_2, '2'}, {KEY_3, '3'}, {KEY_4, '4'}, {KEY_5, '5'},
    {KEY_6, '6'}, {KEY_7, '7'}, {KEY_8, '8'}, {KEY_9, '9'}, {KEY_0, '0'},
    {KEY_A, 'A'}, {KEY_B, 'B'}, {KEY_C, 'C'}, {KEY_D, 'D'}, {KEY_E, 'E'}, {KEY_F, 'F'},
    {KEY_G, 'G'}, {KEY_H, 'H'}, {KEY_I, 'I'}, {KEY_J, 'J'}, {KEY_K, 'K'}, {KEY_L, 'L'},
    {KEY_M, 'M'}, {KEY_N, 'N'}, {KEY_O, 'O'}, {KEY_P, 'P'}, {KEY_Q, 'Q'}, {KEY_R, 'R'},
    {KEY_S, 'S'}, {KEY_T, 'T'}, {KEY_U, 'U'}, {KEY_V, 'V'}, {KEY_W, 'W'}, {KEY_X, 'X'},
    {KEY_Y, 'Y'}, {KEY_Z, 'Z'},
    {KEY_KP0, 0x60}, {KEY_KP1, 0x61}, {KEY_KP2, 0x62}, {KEY_KP3, 0x63}, {KEY_KP4, 0x64},
    {KEY_KP5, 0x65}, {KEY_KP6, 0x66}, {KEY_KP7, 0x67}, {KEY_KP8, 0x68}, {KEY_KP9, 0x69},
    // clang-format on
};

}  // namespace

std::optional<CapturedCombination> CombinationOfKeyPress(const QKeyEvent& press,
                                                         const HeldModifiers& held) {
    if (press.type() != QEvent::KeyPress) {
        return std::nullopt;
    }
    const int evdevCode = EvdevKeyCode(press);
    const auto key = std::ranges::find(kCombinationKeys, evdevCode, &PhysicalKey::evdevCode);
    if (key == std::ranges::end(kCombinationKeys)) {
        return std::nullopt;
    }
    return CaptureCombination(held, key->virtualKey);
}

}  // namespace lumora
