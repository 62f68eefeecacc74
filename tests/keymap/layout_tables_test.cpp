/*
 * Checks the fixed tables behind the key map. These are the layout names and their lookups, the
 * key rows with their button ids, panels, usages and special-key function numbers, the zones'
 * tiling of both panels, and the legend texts per layout. Lookups by index or name are checked at
 * both ends of their range, where they return an empty string, a null pointer or −1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "keymap/key_labels.h"
#include "keymap/key_table.h"
#include "keymap/layout_names.h"

namespace lumora {
namespace {

// LayoutIndexOf is an exact, case-sensitive match that returns −1 for no match; LayoutName returns
// an empty string outside 0 to 11.
TEST(LayoutNames, ListOrderAndExactLookup) {
    const std::vector<std::string_view> expected = {
        "Czech",   "Danish", "France",  "Germany_V1", "Germany_V2", "Hebrew",
        "Iceland", "Norway", "Spanish", "Swedish",    "UK",         "USA"};
    ASSERT_EQ(LayoutCount(), kLayoutCount);
    for (int i = 0; i < kLayoutCount; ++i) {
        EXPECT_EQ(LayoutName(i), expected[i]);
        EXPECT_EQ(LayoutIndexOf(expected[i]), i);
    }
    EXPECT_EQ(LayoutName(12), "");
    EXPECT_EQ(LayoutName(-1), "");
    EXPECT_EQ(LayoutIndexOf("france"), -1);
    EXPECT_EQ(LayoutIndexOf(""), -1);
    // ValidLayoutIndex sends any out-of-range index to 2, "France" in the list above, and passes
    // valid ones through.
    EXPECT_EQ(ValidLayoutIndex(12), 2);
    EXPECT_EQ(ValidLayoutIndex(-5), 2);
    EXPECT_EQ(ValidLayoutIndex(11), 11);
}

TEST(KeyTable, ButtonsMatchKeyIndices) {
    for (int k = 0; k < kKeyCount; ++k) {
        // The button id is kFirstKeyButtonId plus the key index, and KeyRowByButton inverts that
        // mapping.
        ASSERT_EQ(KeyRowByIndex(k)->buttonId, kFirstKeyButtonId + k);
        EXPECT_EQ(KeyRowByButton(kFirstKeyButtonId + k), KeyRowByIndex(k));
        // Keys 0 to 77 lie on the main panel, keys 78 onward on the side panel.
        EXPECT_EQ(KeyRowByIndex(k)->panel, k < 78 ? kMainPanel : kSidePanel);
    }
    // One past either end of the key or button range yields nullptr.
    EXPECT_EQ(KeyRowByIndex(kKeyCount), nullptr);
    EXPECT_EQ(KeyRowByButton(kFirstKeyButtonId - 1), nullptr);
    EXPECT_EQ(KeyRowByButton(kFirstKeyButtonId + kKeyCount), nullptr);
}

TEST(KeyTable, EveryUsageOccursOnce) {
    std::set<int> usages;
    for (int k = 0; k < kKeyCount; ++k) {
        // set::insert reports false for a repeated usage, so each duplicate is named by its key.
        EXPECT_TRUE(usages.insert(KeyRowByIndex(k)->usage).second) << "key " << k;
    }
}

TEST(KeyTable, SpecialKeysAndTheirFunctionNumbers) {
    // Key index to function number for the eight special keys; key 81 (Touch Pad), for instance,
    // has function 4.
    const std::map<int, int> functions = {{72, 8}, {75, 3}, {76, 2}, {77, 1},
                                          {78, 5}, {79, 6}, {80, 7}, {81, 4}};
    for (int k = 0; k < kKeyCount; ++k) {
        const std::uint8_t usage = KeyRowByIndex(k)->usage;
        const auto special = functions.find(k);
        EXPECT_EQ(IsSpecialUsage(usage), special != functions.end()) << "key " << k;
        // Special keys default to their function number, and every other key to its own usage.
        EXPECT_EQ(DefaultKeyCode(usage), special != functions.end() ? special->second : usage);
    }
    EXPECT_EQ(SpecialKeyCount(), 8);
}

// Each panel is six rows that tile it without gaps: a typo in an edge shows
// as a key that does not meet its neighbour.
TEST(KeyTable, ZonesTileBothPanels) {
    // Both panels share these six row bands, from 0 down to 2847.
    const std::vector<int> rowEdges = {0, 422, 929, 1390, 1851, 2312, 2847};
    struct Panel {
        std::uint8_t id;
        int left;
        int right;
    };
    // Horizontal extents: the main panel spans 82 to 6218, the side panel 0 to 2583.
    for (const Panel panel : {Panel{kMainPanel, 82, 6218}, Panel{kSidePanel, 0, 2583}}) {
        for (std::size_t r = 0; r + 1 < rowEdges.size(); ++r) {
            std::vector<const KeyRow*> row;
            for (int k = 0; k < kKeyCount - 1; ++k) {  // key 111 is a placeholder
                const KeyRow* key = KeyRowByIndex(k);
                // A key belongs to the row its top edge starts; its bottom must then be the next
                // band edge.
                if (key->panel == panel.id && key->top == rowEdges[r]) {
                    EXPECT_EQ(key->bottom, rowEdges[r + 1]) << "key " << k;
                    row.push_back(key);
                }
            }
            // Sorting by left edge lets the walk below chain each key to its neighbour.
            std::ranges::sort(row, {}, &KeyRow::left);
            ASSERT_FALSE(row.empty());
            // Starting at the panel's left, each key must begin where the previous one ended, and
            // the last must end at the panel's right.
            int edge = panel.left;
            for (const KeyRow* key : row) {
                EXPECT_EQ(key->left, edge) << "button " << key->buttonId;
                edge = key->right;
            }
            EXPECT_EQ(edge, panel.right) << "panel " << int{panel.id} << " row " << r;
        }
    }
}

TEST(KeyLabels, Key55ExistsExceptInUsaAndHebrew) {
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        // USA and Hebrew are the only layouts whose key 55 has no label.
        const bool withoutKey55 = LayoutName(layout) == "USA" || LayoutName(layout) == "Hebrew";
        EXPECT_EQ(KeyLabel(layout, 55).empty(), withoutKey55) << LayoutName(layout);
    }
}

TEST(KeyLabels, GermanVariantsDifferOnlyInTheSidePanelExchange) {
    const int v1 = LayoutIndexOf("Germany_V1");
    const int v2 = LayoutIndexOf("Germany_V2");
    std::vector<int> differing;
    for (int k = 0; k < kKeyCount; ++k) {
        if (KeyLabel(v1, k) != KeyLabel(v2, k)) {
            differing.push_back(k);
        }
    }
    // These seven side-panel keys are the only ones whose legends differ between the two German
    // layouts.
    EXPECT_EQ(differing, (std::vector<int>{83, 84, 88, 89, 90, 95, 96}));
}

TEST(KeyLabels, SpecialKeysLookAlikeInEveryLayout) {
    const int usa = LayoutIndexOf("USA");
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        // The special keys and the placeholder 111 are labelled as in USA in every layout.
        for (const int k : {72, 75, 76, 77, 78, 79, 80, 81, 111}) {
            EXPECT_EQ(KeyLabel(layout, k), KeyLabel(usa, k)) << LayoutName(layout) << " " << k;
        }
        // Keys 73 and 75 to 77 carry no label in any layout.
        for (const int k : {73, 75, 76, 77}) {
            EXPECT_EQ(KeyLabel(layout, k), "") << LayoutName(layout) << " " << k;
        }
    }
}

TEST(KeyLabels, ExactTexts) {
    struct Case {
        std::string_view layout;
        int key;
        std::string_view label;
    };
    const Case cases[] = {
        {"USA", 82, "Prt Sc\nSys Rq"},
        {"USA", 52, "\"\n'"},
        {"USA", 40, "|\n\\"},
        {"USA", 111, "\xE2\x96\xB3"},  // white up-pointing triangle
        {"USA", 106, "\xE2\x86\x90"},  // leftwards arrow
        {"France", 82, "Impr\nécran\nSyst"},
        {"France", 30, "E\n  €"},
        {"France", 89, "\xE2\x86\x96"},  // north-west arrow
        {"Germany_V1", 100, "Bild\xE2\x86\x91"},
        {"Hebrew", 22, ")\n9\xE2\x80\x8E"},           // left-to-right mark
        {"Hebrew", 30, "E\n \xD7\xA7 \xE2\x82\xAC"},  // qof, euro
        {"Hebrew", 34, "U\n\xD7\xB0 \xD7\x95"},       // double vav, vav
        {"Hebrew", 24, "_\n- \xD6\xBE"},              // maqaf
        {"Czech", 25, "\xCB\x87\n\xC2\xB4"},          // caron, acute
        {"Spanish", 41, "Bloq Mayús"},
        {"UK", 13, "¬\n` ¦"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyLabel(LayoutIndexOf(c.layout), c.key), c.label) << c.layout << " " << c.key;
    }
    // Layout 12 and key 112 are each one past their range and give an empty label.
    EXPECT_EQ(KeyLabel(12, 0), "");
    EXPECT_EQ(KeyLabel(0, 112), "");
}

}  // namespace
}  // namespace lumora
