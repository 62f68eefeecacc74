#include "editors/capture/combination_capture.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <vector>

#include "key_events.h"

namespace lumora {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Case {
    std::initializer_list<int> held;
    int pressed;
    int qtKey;
    const char* text;  // nullptr: nothing captured
    Bytes sequence;
};

std::optional<CapturedCombination> Capture(HeldModifierKeys& held, const Case& c) {
    Hold(held, c.held);
    const QKeyEvent press = KeyEvent(QEvent::KeyPress, c.pressed, c.qtKey);
    held.Track(press);
    return CombinationOfKeyPress(press, held.Held());
}

TEST(CombinationCaptureTest, CapturesByThePhysicalKey) {
    const Case kCases[] = {
        {{KEY_LEFTCTRL, KEY_LEFTALT}, KEY_T, Qt::Key_T, "Ctrl+Alt+T", {0xE0, 0xE2, 0x17, 0xFF}},
        {{KEY_LEFTSHIFT}, KEY_1, Qt::Key_Exclam, "Shift+1", {0xE1, 0x1E, 0xFF}},
        {{KEY_LEFTCTRL, KEY_LEFTSHIFT}, KEY_A, Qt::Key_A, "Ctrl+Shift+A", {0xE0, 0xE1, 0x04, 0xFF}},
        {{KEY_RIGHTCTRL}, KEY_Q, Qt::Key_A, "Ctrl+Q", {0xE0, 0x14, 0xFF}},  // AZERTY's A
        {{KEY_LEFTMETA, KEY_RIGHTMETA}, KEY_D, Qt::Key_D, "Win+Win+D", {0xE3, 0x07, 0xFF}},
        {{KEY_RIGHTMETA}, KEY_D, Qt::Key_D, "Win+D", {0xE3, 0x07, 0xFF}},
        {{KEY_LEFTCTRL}, KEY_0, Qt::Key_0, "Ctrl+0", {0xE0, 0x27, 0xFF}},
        {{KEY_LEFTCTRL}, KEY_F1, Qt::Key_F1, "Ctrl+F1", {0xE0, 0x3A, 0xFF}},
        {{KEY_LEFTCTRL}, KEY_F12, Qt::Key_F12, "Ctrl+F12", {0xE0, 0x45, 0xFF}},
        {{KEY_LEFTCTRL, KEY_RIGHTALT},
         KEY_KP0,
         Qt::Key_Insert,
         "Ctrl+Alt+NUM0",
         {0xE0, 0xE2, 0x62, 0xFF}},
        {{KEY_LEFTSHIFT}, KEY_KP9, Qt::Key_9, "Shift+NUM9", {0xE1, 0x61, 0xFF}},
        // The window system keeps these as system keys.
        {{KEY_LEFTALT}, KEY_T, Qt::Key_T, nullptr, {}},
        {{KEY_LEFTCTRL}, KEY_F10, Qt::Key_F10, nullptr, {}},
        // No modifier, or no key of the table.
        {{}, KEY_A, Qt::Key_A, nullptr, {}},
        {{}, KEY_LEFTCTRL, Qt::Key_Control, nullptr, {}},
        {{KEY_LEFTCTRL}, KEY_TAB, Qt::Key_Tab, nullptr, {}},
        {{KEY_LEFTCTRL}, KEY_LEFT, Qt::Key_Left, nullptr, {}},
        {{KEY_LEFTCTRL}, KEY_DELETE, Qt::Key_Delete, nullptr, {}},
    };
    for (const Case& c : kCases) {
        HeldModifierKeys held;
        const std::optional<CapturedCombination> captured = Capture(held, c);
        ASSERT_EQ(captured.has_value(), c.text != nullptr) << c.pressed;
        if (captured) {
            EXPECT_EQ(captured->text, c.text);
            EXPECT_EQ(captured->sequence, c.sequence) << c.text;
        }
    }
}

TEST(CombinationCaptureTest, ReleasedOrForgottenModifiersAreNoLongerHeld) {
    HeldModifierKeys held;
    Hold(held, {KEY_LEFTCTRL, KEY_LEFTSHIFT});
    held.Track(KeyEvent(QEvent::KeyRelease, KEY_LEFTSHIFT));
    const QKeyEvent a = KeyEvent(QEvent::KeyPress, KEY_A);
    EXPECT_EQ(CombinationOfKeyPress(a, held.Held())->text, "Ctrl+A");
    held.Clear();
    EXPECT_FALSE(CombinationOfKeyPress(a, held.Held()));
}

TEST(CombinationCaptureTest, AutoRepeatedReleasesKeepAModifierHeld) {
    HeldModifierKeys held;
    Hold(held, {KEY_LEFTCTRL});
    held.Track(QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, KEY_LEFTCTRL + 8,
                         0, 0, QString(), true));
    EXPECT_TRUE(held.Held().ctrl);
}

}  // namespace
}  // namespace lumora
