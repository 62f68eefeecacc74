#include "editors/core/shortcut_composition.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "editors/core/shortcut_settings.h"
#include "editors_fixture.h"
#include "keymap/layout_names.h"

namespace lumora {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kLeftCtrl = 67;
constexpr int kLeftAlt = 69;
constexpr int kDelete = 94;
constexpr int kKeyA = 42;

// Takes each key into a slot: {slot, key index}.
ShortcutComposition Compose(int layoutIndex, std::initializer_list<std::pair<int, int>> keys) {
    ShortcutComposition composition;
    for (const auto& [slot, key] : keys) {
        EXPECT_TRUE(composition.SelectSlot(slot));
        EXPECT_TRUE(composition.TakeKey(key, layoutIndex));
    }
    return composition;
}

using ShortcutCompositionTest = EditorsTest;

TEST_F(ShortcutCompositionTest, CtrlAltDeleteOnRow9) {
    const ShortcutComposition composition =
        Compose(LayoutIndexOf("USA"), {{0, kLeftCtrl}, {1, kLeftAlt}, {2, kDelete}});
    EXPECT_EQ(composition.RowText(), "[Ctrl] [Alt] [Delete] [] [] [] ");
    EXPECT_EQ(composition.Sequence(), (Bytes{0xE0, 0xE2, 0x4C}));
    ASSERT_TRUE(SetShortcutRow(9, composition.RowText(), composition.Sequence()));
    EXPECT_EQ(Setting("shortcutValue", "shortcut9"), "e0e24c");
}

TEST_F(ShortcutCompositionTest, AnEmptySlotEndsTheSequenceButNotTheText) {
    const ShortcutComposition composition = Compose(LayoutIndexOf("USA"), {{1, kKeyA}});
    EXPECT_EQ(composition.RowText(), "[] [A] [] [] [] [] ");
    EXPECT_TRUE(composition.Sequence().empty());
}

TEST_F(ShortcutCompositionTest, ASlotKeepsTheLastKeyAndTheSelectionStays) {
    const ShortcutComposition composition =
        Compose(LayoutIndexOf("USA"), {{3, kKeyA}, {3, kDelete}});
    EXPECT_EQ(composition.selectedSlot(), 3);
    EXPECT_EQ(composition.editorSlots()[3].code, 0x4C);
    EXPECT_EQ(composition.editorSlots()[3].label, "Delete");
}

TEST_F(ShortcutCompositionTest, LabelsComeFromTheChosenLayoutAndUsagesDoNot) {
    const struct {
        const char* layout;
        int key;
        const char* label;
        std::uint8_t usage;
    } kCases[] = {
        {"USA", 14, "!1", 0x1E},  // two lines join
        {"France", 14, "1&", 0x1E},
        {"France", 13, "\n²", 0x35},              // a leading line break stays
        {"France", 82, "Imprécran\nSyst", 0x46},  // only the first line break goes
        {"Germany_V1", kLeftCtrl, "Strg", 0xE0},
        {"USA", 55, "", 0x64},
    };
    for (const auto& c : kCases) {
        const ShortcutComposition composition = Compose(LayoutIndexOf(c.layout), {{0, c.key}});
        EXPECT_EQ(composition.editorSlots()[0].label, c.label) << c.layout << " " << c.key;
        EXPECT_EQ(composition.editorSlots()[0].code, c.usage) << c.layout << " " << c.key;
    }
}

TEST_F(ShortcutCompositionTest, SlotsAndKeysOutsideTheirRangesChangeNothing) {
    ShortcutComposition composition;
    EXPECT_FALSE(composition.SelectSlot(6));
    EXPECT_FALSE(composition.SelectSlot(-1));
    EXPECT_FALSE(composition.TakeKey(kKeyCount, 0));
    EXPECT_EQ(composition.selectedSlot(), 0);
    EXPECT_EQ(composition.RowText(), "[] [] [] [] [] [] ");
}

}  // namespace
}  // namespace lumora
