#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/core/shortcut_hex.h"
#include "editors/core/shortcut_settings.h"
#include "editors_fixture.h"

namespace lumora {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes SequenceOf(int row) {
    const auto sequence = ShortcutSequence(g_shortcutRows[row]);
    return {sequence.begin(), sequence.end()};
}

using ShortcutRowsTest = EditorsTest;

TEST_F(ShortcutRowsTest, StartRowsAreStoredInTheirAppIniForm) {
    const struct {
        const char* text;
        const char* value;
    } kStart[] = {{"Ctrl+Shift+Esc", "e0e129ff"},
                  {"Win+D", "e307ff"},
                  {"Win+E", "e308ff"},
                  {"Win+L", "e30fff"},
                  {"Win+Up", "e352ff"},
                  {"", ""}};
    for (int row = 0; row < 6; ++row) {
        ASSERT_TRUE(SaveShortcutRow(row));
        const std::string key = "shortcut" + std::to_string(row);
        EXPECT_EQ(Setting("shortcutStr", key), kStart[row].text);
        EXPECT_EQ(Setting("shortcutValue", key), kStart[row].value);
    }
    EXPECT_TRUE(SequenceOf(49).empty());
}

TEST(ShortcutHexTest, ReadsPairsUntilTheFirstThatIsNotHex) {
    const struct {
        const char* text;
        Bytes bytes;
    } kCases[] = {
        {"E307FF", {0xE3, 0x07, 0xFF}},  // capitals read as lowercase
        {"e307ff", {0xE3, 0x07, 0xFF}},
        {"e30", {0xE3}},  // a single last digit is dropped
        {"e3x7ff", {0xE3}},
        {"xe307f", {}},
        {"e3 07", {0xE3}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ParseHexSequence(c.text, kMaxShortcutSequence), c.bytes) << c.text;
    }
    EXPECT_EQ(ParseHexSequence(std::string(200, 'a'), kMaxShortcutSequence).size(), 62u);
}

TEST_F(ShortcutRowsTest, LoadingReadsTextAndSequenceIndependently) {
    Store("shortcutValue", "shortcut5", "E307FF");
    Store("shortcutStr", "shortcut5", "Show desktop");
    Store("shortcutStr", "shortcut1", "Desktop");   // value missing: start sequence stays
    Store("shortcutValue", "shortcut2", "");        // empty value: slot stays
    Store("shortcutValue", "shortcut3", "zz0fff");  // not hex from the start: empty sequence
    Store("shortcutValue", "shortcut4", "e30");
    LoadShortcutRows();
    EXPECT_EQ(g_shortcutRows[5].text, "Show desktop");
    EXPECT_EQ(SequenceOf(5), (Bytes{0xE3, 0x07, 0xFF}));
    EXPECT_EQ(g_shortcutRows[1].text, "Desktop");
    EXPECT_EQ(SequenceOf(1), (Bytes{0xE3, 0x07, 0xFF}));
    EXPECT_EQ(g_shortcutRows[2].text, "Win+E");
    EXPECT_EQ(SequenceOf(2), (Bytes{0xE3, 0x08, 0xFF}));
    EXPECT_EQ(g_shortcutRows[3].slot, ShortcutSlot{});
    EXPECT_EQ(SequenceOf(4), Bytes{0xE3});
    EXPECT_EQ(g_shortcutRows[4].slot[2], 0);  // the old FF is gone
}

TEST_F(ShortcutRowsTest, SettingARowReplacesItsWholeSlotAndSavesIt) {
    ASSERT_TRUE(
        SetShortcutRow(7, "Ctrl+Shift+Alt+Win+F1", Bytes{0xE0, 0xE1, 0xE2, 0xE3, 0x3A, 0xFF}));
    ASSERT_TRUE(SetShortcutRow(7, "Ctrl+A", Bytes{0xE0, 0x04, 0xFF}));
    EXPECT_EQ(g_shortcutRows[7].text, "Ctrl+A");
    EXPECT_EQ(SequenceOf(7), (Bytes{0xE0, 0x04, 0xFF}));
    EXPECT_EQ(g_shortcutRows[7].slot[4], 0);
    EXPECT_EQ(Setting("shortcutStr", "shortcut7"), "Ctrl+A");
    EXPECT_EQ(Setting("shortcutValue", "shortcut7"), "e004ff");
}

// The shortcut editor keeps the second line break of a three-line legend
// ("Impr\nécran\nSyst" shows "Imprécran\nSyst").
TEST_F(ShortcutRowsTest, ALineBreakInARowTextIsStoredAsASpace) {
    ASSERT_TRUE(SetShortcutRow(8, "[Imprécran\nSyst] [A]", Bytes{0x46, 0x04}));
    g_shortcutRows = StartShortcutRows();
    LoadShortcutRows();
    EXPECT_EQ(g_shortcutRows[8].text, "[Imprécran Syst] [A]");
    EXPECT_EQ(SequenceOf(8), (Bytes{0x46, 0x04}));
}

TEST_F(ShortcutRowsTest, RowsOutsideTheTableOrTooLongSequencesAreRefused) {
    EXPECT_FALSE(SetShortcutRow(50, "x", Bytes{0x04}));
    EXPECT_FALSE(SetShortcutRow(-1, "x", Bytes{0x04}));
    EXPECT_FALSE(SetShortcutRow(0, "x", Bytes(63, 0x04)));
    EXPECT_EQ(g_shortcutRows[0].text, "Ctrl+Shift+Esc");
    EXPECT_TRUE(SetShortcutRow(0, "x", Bytes(62, 0x04)));
}

TEST_F(ShortcutRowsTest, AssigningARowGivesTheKeyItsSequence) {
    const struct {
        int row;
        Bytes payload;
    } kCases[] = {{0, {0xE0, 0xE1, 0x29, 0xFF}}, {1, {0xE3, 0x07, 0xFF}}, {5, {}}};
    for (const auto& c : kCases) {
        ASSERT_TRUE(AssignShortcutRow(3, c.row));
        EXPECT_EQ(g_keyAssignments[3], (KeyAssignment{AssignShortcut, std::uint32_t(c.row), 0}));
        EXPECT_EQ(PayloadOf(3), c.payload) << c.row;
    }
    EXPECT_FALSE(AssignShortcutRow(3, 50));
    EXPECT_FALSE(AssignShortcutRow(-1, 0));
}

}  // namespace
}  // namespace lumora
