#include "editors/capture/combination_capture.h"

#include <QKeyEvent>
#include <algorithm>

#include "editors/capture/key_scan_value.h"

namespace lumora {
namespace {

struct PhysicalKey {
    std::uint16_t scanValue;
    int virtualKey;
};

// The keys that can end a combination, by place (their scan values): the
// virtual key Windows gives each with a US layout. F1–F12, 1–0, A–Z, then the
// keypad's 0–9.
constexpr PhysicalKey kCombinationKeys[] = {
    // clang-format off
    {0x3B, 0x70}, {0x3C, 0x71}, {0x3D, 0x72}, {0x3E, 0x73}, {0x3F, 0x74},
    {0x40, 0x75}, {0x41, 0x76}, {0x42, 0x77}, {0x43, 0x78}, {0x44, 0x79},
    {0x57, 0x7A}, {0x58, 0x7B},
    {0x02, '1'}, {0x03, '2'}, {0x04, '3'}, {0x05, '4'}, {0x06, '5'},
    {0x07, '6'}, {0x08, '7'}, {0x09, '8'}, {0x0A, '9'}, {0x0B, '0'},
    {0x1E, 'A'}, {0x30, 'B'}, {0x2E, 'C'}, {0x20, 'D'}, {0x12, 'E'}, {0x21, 'F'},
    {0x22, 'G'}, {0x23, 'H'}, {0x17, 'I'}, {0x24, 'J'}, {0x25, 'K'}, {0x26, 'L'},
    {0x32, 'M'}, {0x31, 'N'}, {0x18, 'O'}, {0x19, 'P'}, {0x10, 'Q'}, {0x13, 'R'},
    {0x1F, 'S'}, {0x14, 'T'}, {0x16, 'U'}, {0x2F, 'V'}, {0x11, 'W'}, {0x2D, 'X'},
    {0x15, 'Y'}, {0x2C, 'Z'},
    {0x52, 0x60}, {0x4F, 0x61}, {0x50, 0x62}, {0x51, 0x63}, {0x4B, 0x64},
    {0x4C, 0x65}, {0x4D, 0x66}, {0x47, 0x67}, {0x48, 0x68}, {0x49, 0x69},
    // clang-format on
};

}  // namespace

std::optional<CapturedCombination> CombinationOfKeyPress(const QKeyEvent& press,
                                                         const HeldModifiers& held) {
    if (press.type() != QEvent::KeyPress) {
        return std::nullopt;
    }
    const auto key =
        std::ranges::find(kCombinationKeys, ScanValueOfKey(press), &PhysicalKey::scanValue);
    if (key == std::ranges::end(kCombinationKeys)) {
        return std::nullopt;
    }
    return CaptureCombination(held, key->virtualKey);
}

}  // namespace lumora
