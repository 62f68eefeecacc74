/*
 * Tests the global key-map store's layout application and the matching of zones to layouts.
 * ApplyLayout rewrites the zones in g_layoutImage for a layout index: it moves the edge between
 * left Shift and key 55, and for Germany_V1 it swaps seven side-panel codes. It leaves assignment
 * marks and header bytes alone. Zone contents are read back through ReadZones and each key's slot
 * in g_keySlot. Because the store is global, each fixture test rebuilds the default image first.
 */
#include <gtest/gtest.h>

#include "keymap/key_map_store.h"
#include "keymap/layout_image.h"
#include "keymap/layout_names.h"
#include "keymap/layout_zones.h"

namespace lumora {
namespace {

constexpr int kLeftShift = 54;
constexpr int kKey55 = 55;

// The three x coordinates that change from one layout to another; the defaulted == lets whole
// triples be compared.
struct Edges {
    int shiftRight;
    int key55Left;
    int key55Right;
    bool operator==(const Edges&) const = default;
};

// The store as the Firmware/Layout dialog sets it up, read back from the image.
class ApplyLayoutTest : public ::testing::Test {
protected:
    // Every test starts from the default image, since the store is shared by all tests.
    void SetUp() override { BuildDefaultImage(); }

    // Reads every zone from the global image and picks out the key's by its slot.
    static KeyZone ImageZone(int key) { return ReadZones(g_layoutImage)[g_keySlot[key]]; }
    static Edges ImageEdges() {
        return {ImageZone(kLeftShift).right, ImageZone(kKey55).left, ImageZone(kKey55).right};
    }
};

TEST_F(ApplyLayoutTest, SharedEdgeOfLeftShiftAndKey55) {
    struct Case {
        std::string_view layout;
        Edges edges;
    };
    // Layouts without key 55 (USA, Hebrew) stretch left Shift to 1005 and shrink key 55 to
    // 1005..1006; the others keep the edge at 582.
    const Case cases[] = {
        {"France", {582, 582, 1006}},   {"USA", {1005, 1005, 1006}}, {"Czech", {582, 582, 1006}},
        {"Hebrew", {1005, 1005, 1006}}, {"UK", {582, 582, 1006}},
    };
    for (const Case& c : cases) {  // in sequence: each layout undoes the one before
        ApplyLayout(LayoutIndexOf(c.layout));
        EXPECT_EQ(ImageEdges(), c.edges) << c.layout;
    }
}

TEST_F(ApplyLayoutTest, GermanyV1ExchangesSidePanelCodesOnce) {
    const std::pair<int, std::uint8_t> exchanged[] = {
        {83, 0x47}, {84, 0x53}, {88, 0x48}, {89, 0x49}, {90, 0x54}, {95, 0x4A}, {96, 0x4D}};
    ApplyLayout(LayoutIndexOf("Germany_V1"));
    for (const auto& [key, code] : exchanged) {
        EXPECT_EQ(ImageZone(key).code, code) << "key " << key;
    }
    // Applying V2 after V1 must restore each key's own usage, so the exchange is neither left
    // behind nor applied twice.
    ApplyLayout(LayoutIndexOf("Germany_V2"));
    for (const auto& [key, code] : exchanged) {
        EXPECT_EQ(ImageZone(key).code, KeyRowByIndex(key)->usage) << "key " << key;
    }
}

TEST_F(ApplyLayoutTest, IndexOutOfRangeAppliesFrance) {
    // USA first, so the out-of-range result has to be written by ApplyLayout rather than left over
    // from the start.
    ApplyLayout(LayoutIndexOf("USA"));
    ApplyLayout(12);
    const LayoutImage outOfRange = g_layoutImage;
    ApplyLayout(-1);
    // −1 and 12 give the same image, and both equal France's.
    EXPECT_EQ(g_layoutImage, outOfRange);
    ApplyLayout(LayoutIndexOf("France"));
    EXPECT_EQ(g_layoutImage, outOfRange);
}

TEST_F(ApplyLayoutTest, KeepsAssignmentMarksAndHeader) {
    g_keyAssignments = {};
    g_payloadLengths = {};
    // One byte for key 42 gives it an entry and the assigned mark.
    g_payloadLengths[42] = 1;
    ASSERT_TRUE(EncodeAssignments());
    g_layoutImage[16] = 3;  // a device name length
    ApplyLayout(LayoutIndexOf("USA"));
    // The zones are rewritten, but key 42's mark, the header byte and the entry count all survive.
    EXPECT_EQ(ImageZone(42).panel, 0x81);
    EXPECT_EQ(g_layoutImage[16], 3);
    EXPECT_EQ(g_layoutImage[kEntryCountOffset], 1);
    // Clears the shared lengths so that later tests start empty.
    g_payloadLengths = {};
}

TEST(LayoutsMatchingZones, GroupsOfLayoutsWithEqualZones) {
    const KeySlots slots = DefaultKeySlots();
    KeyZones zones;
    KeySlots unused;
    BuildDefaultZones(unused, zones);
    // Default zones match nine of the twelve layouts.
    EXPECT_EQ(LayoutsMatchingZones(zones).size(), 9u);
    ApplyLayoutToZones(LayoutIndexOf("Hebrew"), slots, zones);
    // Hebrew's zones also match USA, the other layout without key 55.
    EXPECT_EQ(LayoutsMatchingZones(zones),
              (std::vector<int>{LayoutIndexOf("Hebrew"), LayoutIndexOf("USA")}));
    ApplyLayoutToZones(LayoutIndexOf("Germany_V1"), slots, zones);
    // The assigned mark on a zone is ignored by the matching.
    zones[slots[42]].panel |= kAssignedMark;
    EXPECT_EQ(LayoutsMatchingZones(zones), std::vector<int>{LayoutIndexOf("Germany_V1")});
    // Moving a single edge by one unit matches no layout.
    zones[0].left += 1;
    EXPECT_TRUE(LayoutsMatchingZones(zones).empty());
}

}  // namespace
}  // namespace lumora
