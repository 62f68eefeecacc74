/*
 * Tests the byte layout that a KeyMap writes into its LayoutImage, and the way DecodeInto reads
 * assignments back out of it. A default map is checked for its header, its slot order, its first
 * zone and an empty table. The device-name setter is checked for how it cuts names and marks their
 * end. Encode is checked for how it builds the entry table and the payload stream, how it marks
 * and unmarks assigned keys' zones, and how it refuses an overflow without touching anything.
 * Decoding is checked on crafted tables: a shared code, an unknown code, an empty table and a
 * stream that runs past the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "key_map_fixture.h"
#include "platform/debug_output.h"
#include "platform/little_endian.h"

namespace lumora {
namespace {

// Key indices into the map's per-key arrays. The Touch Pad's function number equals key A's usage,
// which the shared-code test relies on.
constexpr int kKeyA = 42;
constexpr int kTouchPad = 81;

// Copies count bytes starting at offset, so a run of the image can be compared whole with one
// EXPECT_EQ.
std::vector<std::uint8_t> Bytes(const LayoutImage& image, std::size_t offset, std::size_t count) {
    return {image.begin() + offset, image.begin() + offset + count};
}

// Zones are stored by slot, not by key index, each kZoneSize bytes long from kZonesOffset, and
// this reads a zone's first byte (its panel). Key 72 sits in slot 0, so its panel byte is
// image[kZonesOffset].
std::uint8_t ZonePanelByte(const KeyMap& map, int key) {
    return map.image[kZonesOffset + kZoneSize * map.slots[key]];
}

TEST(DefaultImage, HeaderAndSlotOrder) {
    const KeyMap map;
    EXPECT_EQ(Bytes(map.image, 0, 7),
              (std::vector<std::uint8_t>{0x34, 0x12, 0xCD, 0xAB, 8, 104, 0}));
    // Inverts the key-to-slot mapping, so keysBySlot[s] is the key stored in slot s.
    std::vector<int> keysBySlot(kKeyCount);
    for (int k = 0; k < kKeyCount; ++k) {
        keysBySlot[map.slots[k]] = k;
    }
    // The eight special keys, 72 and 75 to 81, take slots 0 to 7 in this order; every other key
    // follows in ascending index.
    std::vector<int> expected = {72, 75, 76, 77, 78, 79, 80, 81};
    for (int k = 0; k < kKeyCount; ++k) {
        // Skips the eight special keys already placed at the front, so each key appears exactly
        // once.
        if (k != 72 && (k < 75 || k > 81)) {
            expected.push_back(k);
        }
    }
    EXPECT_EQ(keysBySlot, expected);
    // Slot 0 is key 72 (Fn): main panel, function 8, zone 4673,2312 - 5194,2847.
    EXPECT_EQ(Bytes(map.image, kZonesOffset, kZoneSize),
              (std::vector<std::uint8_t>{1, 8, 0x41, 0x12, 0x08, 0x09, 0x4A, 0x14, 0x1F, 0x0B}));
    // A default map has no entries and no payloads, so everything from the table onward is zero.
    EXPECT_TRUE(std::all_of(map.image.begin() + kTableOffset, map.image.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

// The count byte holds the number of bytes stored; a longer name is cut where
// a character begins and reported, so that a rename can refuse it.
TEST(DeviceName, StoresAtMostSixteenBytesAndTheirNumber) {
    struct Case {
        std::string_view name;
        std::string_view stored;
        bool fits;
    };
    // The stored bytes are the longest prefix of at most 16 bytes that ends on a whole UTF-8
    // character. Six euro signs take 18 bytes; 16 would split the sixth, so five (15 bytes) are
    // kept.
    const Case cases[] = {
        {"", "", true},
        {"Ward 3", "Ward 3", true},
        {"ÄÄÄÄÄÄÄÄ", "ÄÄÄÄÄÄÄÄ", true},  // 8 characters, 16 bytes
        {"Operating room 12B", "Operating room 1", false},
        {"Zimmer 12 Ärztin", "Zimmer 12 Ärzti", false},  // 16 characters, 17 bytes
        {"€€€€€€", "€€€€€", false},                      // 3 bytes each
    };
    for (const Case& c : cases) {
        LayoutImage image{};
        // 0xEE marks every byte the setter leaves alone, so any write past the name shows.
        image.fill(0xEE);
        // The result is true only when the whole name fitted; a cut name returns false.
        EXPECT_EQ(SetImageDeviceName(image, c.name), c.fits) << c.name;
        EXPECT_EQ(image[kNameLengthOffset], c.stored.size()) << c.name;
        EXPECT_EQ(ImageDeviceName(image), c.stored);
        EXPECT_EQ(image[kNameOffset + kNameCapacity], 0xEE) << "wrote past the name";
        // With fewer than 16 bytes stored, a zero follows them. A full 16 bytes leaves no room for
        // that zero, so the next byte keeps its 0xEE.
        EXPECT_EQ(image[kNameOffset + c.stored.size()], c.stored.size() < 16 ? 0 : 0xEE);
    }
}

TEST(EncodeAssignments, MediaOnKeyA) {
    KeyMap map;
    map.Assign(kKeyA, AssignMedia, {0x12});
    ASSERT_TRUE(map.Encode());
    EXPECT_EQ(map.image[kEntryCountOffset], 1);
    // The main-panel byte 0x01 gains the assigned mark 0x80, giving 0x81.
    EXPECT_EQ(ZonePanelByte(map, kKeyA), 0x81);
    // The one 2-byte entry (code, flags) is followed directly by key A's payload byte 0x12, and
    // the stream then reads zero.
    EXPECT_EQ(Bytes(map.image, kTableOffset, 4), (std::vector<std::uint8_t>{0x04, 0xC1, 0x12, 0}));

    KeyPayloads payloads{};
    PayloadLengths lengths{};
    // Reading the freshly encoded image must give back what was assigned.
    EXPECT_TRUE(map.DecodeInto(payloads, lengths));
    EXPECT_EQ(lengths[kKeyA], 1);
    EXPECT_EQ(payloads[kKeyA][0], 0x12);
}

TEST(EncodeAssignments, TableInKeyOrderWithPayloadsBackToBack) {
    KeyMap map;
    // 63 bytes is the largest payload Encode accepts; 64 is refused in a test below.
    const std::vector<std::uint8_t> text(63, 0x04);
    map.Assign(kKeyA, AssignCustomText, text);
    // Key 0 is assigned after key A, yet its entry comes first, because the table is written in
    // key-index order.
    map.Assign(0, AssignShortcut, kCtrlShiftEsc);
    map.Assign(1, AssignCustomText, {});  // kind alone does not make an entry
    ASSERT_TRUE(map.Encode());
    EXPECT_EQ(map.image[kEntryCountOffset], 2);
    // Key 0's entry (length 4) comes first, then key A's (length 0x3F, that is 63).
    EXPECT_EQ(Bytes(map.image, kTableOffset, 4), (std::vector<std::uint8_t>{0x29, 4, 0x04, 0x3F}));
    // Payloads follow the 4-byte table in the same key order: key 0's 4 bytes at +4, then key A's
    // 63 at +8.
    EXPECT_EQ(Bytes(map.image, kTableOffset + 4, 4), kCtrlShiftEsc);
    EXPECT_EQ(Bytes(map.image, kTableOffset + 8, 63), text);
    EXPECT_EQ(map.image[kTableOffset + 8 + 63], 0);
    // Key 1 has a kind but a zero length, so it gets no entry and its panel byte stays the
    // unmarked 1.
    EXPECT_EQ(ZonePanelByte(map, 1), 1);
}

// A media entry's flags say "one byte": a longer stored payload must not
// shift the payloads of the keys after it.
TEST(EncodeAssignments, MediaEntrySendsOneByteWhateverItsStoredLength) {
    KeyMap map;
    map.Assign(kKeyA, AssignMedia, {0x12, 0x34, 0x56});
    map.Assign(60, AssignCustomText, {0x05, 0x06});
    ASSERT_TRUE(map.Encode());
    // Only 0x12 is written for key A; key 60's two bytes follow it at once, and 0x34 and 0x56
    // never reach the image.
    EXPECT_EQ(Bytes(map.image, kTableOffset + 4, 4),
              (std::vector<std::uint8_t>{0x12, 0x05, 0x06, 0}));

    KeyPayloads payloads{};
    PayloadLengths lengths{};
    // Decoding steps over the media entry by one byte as well, so key 60's payload is found where
    // it was written.
    EXPECT_TRUE(map.DecodeInto(payloads, lengths));
    EXPECT_EQ(lengths[60], 2);
    EXPECT_EQ(payloads[60][0], 0x05);
}

TEST(EncodeAssignments, AgainDropsTheMarksOfKeysNoLongerAssigned) {
    KeyMap map;
    map.Assign(kKeyA, AssignMedia, {0x12});
    map.Assign(60, AssignCustomText, {0x05});
    ASSERT_TRUE(map.Encode());
    // A zero length removes the key's assignment before the second Encode.
    map.lengths[kKeyA] = 0;
    ASSERT_TRUE(map.Encode());
    // The mark is cleared both in the image and in map.zones, the map's own copy of the zones.
    EXPECT_EQ(ZonePanelByte(map, kKeyA), 0x01);
    EXPECT_EQ(map.zones[map.slots[kKeyA]].panel, 0x01);
    // A key still assigned keeps its mark through the re-encode.
    EXPECT_EQ(ZonePanelByte(map, 60), 0x81);
}

TEST(EncodeAssignments, OverflowFailsWithoutWritingAnything) {
    KeyMap map;
    const std::vector<std::uint8_t> longShortcut(63, 0xE0);
    for (int k = 0; k < 46; ++k) {  // 1184 + 2*46 + 46*63 = 4174 > 4096
        map.Assign(k, AssignShortcut, longShortcut);
    }
    // Snapshots taken so the failed Encode can be shown to change neither the image nor the zones.
    const LayoutImage imageBefore = map.image;
    const KeyZones zonesBefore = map.zones;
    EXPECT_FALSE(map.Encode());
    EXPECT_EQ(map.image, imageBefore);
    EXPECT_EQ(map.zones, zonesBefore);

    map.lengths[45] = 0;  // 45 entries: 1184 + 90 + 2835 = 4109, still too much
    EXPECT_FALSE(map.Encode());
    map.lengths[44] = 0;  // 44 entries: 1184 + 88 + 2772 = 4044 fits
    // Each dropped entry saves 2 + 63 = 65 bytes, so 4109 − 65 = 4044 fits within 4096.
    EXPECT_TRUE(map.Encode());
}

TEST(EncodeAssignments, RefusesPayloadLengthBeyondCapacity) {
    KeyMap map;
    // No other key is assigned, so the refusal comes from the length alone.
    map.lengths[3] = 64;
    const LayoutImage imageBefore = map.image;
    EXPECT_FALSE(map.Encode());
    EXPECT_EQ(map.image, imageBefore);
}

TEST(DecodeAssignments, SharedCodeGoesToTheOrdinaryKey) {
    KeyMap map;
    map.image[kEntryCountOffset] = 1;
    map.image[kTableOffset] = 0x04;  // key A's usage and the Touch Pad's function number
    map.image[kTableOffset + 1] = 2;
    map.image[kTableOffset + 2] = 0xAA;
    map.image[kTableOffset + 3] = 0xBB;
    KeyPayloads payloads{};
    PayloadLengths lengths{};
    EXPECT_TRUE(map.DecodeInto(payloads, lengths));
    // Code 0x04 is given to the ordinary key whose usage it is, key A, with the entry's two
    // payload bytes.
    EXPECT_EQ(lengths[kKeyA], 2);
    EXPECT_EQ(payloads[kKeyA][1], 0xBB);
    // The Touch Pad, whose function number is also 4, receives nothing.
    EXPECT_EQ(lengths[kTouchPad], 0);
}

TEST(DecodeAssignments, UnknownCodeIsSkippedAndKeepsAlignment) {
    KeyMap map;
    map.Assign(kKeyA, AssignMedia, {0x12});
    map.Assign(60, AssignCustomText, {0x05, 0x06});
    ASSERT_TRUE(map.Encode());
    map.image[kTableOffset] = 0xEE;  // key A's entry now names no key
    KeyPayloads payloads{};
    PayloadLengths lengths{};
    lengths[kKeyA] = 9;  // keys that no entry names keep their length
    EXPECT_TRUE(map.DecodeInto(payloads, lengths));
    // The skipped entry's payload is still stepped over, so key 60's two bytes are read from the
    // right place.
    EXPECT_EQ(lengths[kKeyA], 9);
    EXPECT_EQ(lengths[60], 2);
    EXPECT_EQ(payloads[60][0], 0x05);
}

TEST(DecodeAssignments, EmptyTableOnlyWritesItsDebuggerLine) {
    const KeyMap map;
    // DebugCapture collects the debugger lines written while it exists.
    DebugCapture capture;
    KeyPayloads payloads{};
    PayloadLengths lengths{};
    lengths[5] = 3;
    // An empty table is a success and leaves every length untouched.
    EXPECT_TRUE(map.DecodeInto(payloads, lengths));
    EXPECT_EQ(lengths[5], 3);
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"no fn in useLastConfig"});
}

// 255 entries of 63 bytes cannot fit: the stream after a 510-byte table holds
// 38 whole payloads, the 39th runs past the end.
TEST(DecodeAssignments, StopsAtThePayloadThatRunsPastTheImage) {
    KeyMap map;
    map.image[kEntryCountOffset] = 255;
    for (int i = 0; i < 255; ++i) {
        // Entries cycle through the usages of keys 0 to 37, each claiming 63 bytes (0x3F).
        map.image[kTableOffset + 2 * i] = KeyRowByIndex(i % 38)->usage;
        map.image[kTableOffset + 2 * i + 1] = 0x3F;
    }
    DebugCapture capture;
    KeyPayloads payloads{};
    PayloadLengths lengths{};
    // DecodeInto returns false once a payload would run past the image.
    EXPECT_FALSE(map.DecodeInto(payloads, lengths));
    for (int k = 0; k < 38; ++k) {
        // The entries read before the stop have already been applied.
        EXPECT_EQ(lengths[k], 63) << "key " << k;
    }
    // Key 38 is never named, so it keeps its zero length.
    EXPECT_EQ(lengths[38], 0);
    EXPECT_EQ(capture.messages().size(), 1u);
}

}  // namespace
}  // namespace lumora
