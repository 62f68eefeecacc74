#include "editors/capture/editor_key_capture.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "key_events.h"

namespace lumora {
namespace {

// Holds the keys, presses and releases one, and looks it up.
int KeyIndexOfRelease(std::initializer_list<int> heldKeys, int released) {
    HeldModifierKeys held;
    Hold(held, heldKeys);
    held.Track(KeyEvent(QEvent::KeyPress, released));
    const QKeyEvent release = KeyEvent(QEvent::KeyRelease, released);
    held.Track(release);
    return EditorKeyOfRelease(release, held.Held());
}

TEST(EditorKeyCaptureTest, FindsKeysByTheirScanValues) {
    const struct {
        int evdevCode;
        int keyIndex;
    } kCases[] = {
        {KEY_ESC, 0},
        {KEY_ENTER, 53},
        {KEY_A, 42},
        {KEY_102ND, 55},
        {KEY_LEFTCTRL, 67},
        {KEY_RIGHTCTRL, 74},
        {KEY_LEFTMETA, 68},
        {KEY_LEFTALT, 69},
        {KEY_RIGHTALT, 71},
        {KEY_COMPOSE, 73},
        {KEY_SYSRQ, 82},
        {KEY_NUMLOCK, 83},
        {KEY_KPSLASH, 84},
        {KEY_KPASTERISK, 85},
        {KEY_PAUSE, 90},
        {KEY_DELETE, 94},
        {KEY_SCROLLLOCK, 96},
        {KEY_PAGEUP, 100},
        {KEY_RIGHT, 108},
        {KEY_KPDOT, 110},
        // Keys the keyboard does not have.
        {KEY_RIGHTMETA, -1},
        {KEY_KPENTER, -1},
        {KEY_F13, -1},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(KeyIndexOfRelease({}, c.evdevCode), c.keyIndex) << c.evdevCode;
    }
}

TEST(EditorKeyCaptureTest, AKeyReleasedWhileAltIsHeldIsNotFound) {
    EXPECT_EQ(KeyIndexOfRelease({KEY_LEFTALT}, KEY_T), -1);
    EXPECT_EQ(KeyIndexOfRelease({KEY_LEFTALT}, KEY_RIGHTALT), -1);
    EXPECT_EQ(KeyIndexOfRelease({KEY_LEFTCTRL}, KEY_T), 32);
}

TEST(EditorKeyCaptureTest, AnEventWithoutANativeScanCodeIsNotFound) {
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(EditorKeyOfRelease(release, {}), -1);
}

}  // namespace
}  // namespace lumora
