#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/core/custom_text_assignment.h"
#include "editors/core/custom_text_encoding.h"
#include "editors/core/custom_text_table.h"
#include "editors_fixture.h"

namespace lumora {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CustomTextEncodingTest, TypesEachCharacterWithItsKeyAndShiftWhereNeeded) {
    const struct {
        const char* text;
        Bytes strokes;
    } kCases[] = {
        {"ab", {0x04, 0x05}},
        {"Hi!", {0xE1, 0x0B, 0xFF, 0x0C, 0xE1, 0x1E, 0xFF}},
        {"&", {0xE1, 0x24, 0xFF}},  // Shift with the key of 7
        {"`0/ ", {0x35, 0x27, 0x38, 0x2C}},
        {"AZ~?", {0xE1, 0x04, 0xFF, 0xE1, 0x1D, 0xFF, 0xE1, 0x35, 0xFF, 0xE1, 0x38, 0xFF}},
        {"\\;'|:\"", {0x31, 0x33, 0x34, 0xE1, 0x31, 0xFF, 0xE1, 0x33, 0xFF, 0xE1, 0x34, 0xFF}},
    };
    for (const auto& c : kCases) {
        const CustomTextStrokes strokes = EncodeCustomText(c.text);
        EXPECT_EQ(strokes.bytes, c.strokes) << c.text;
        EXPECT_EQ(strokes.unprintablePosition, 0) << c.text;
        EXPECT_EQ(DecodeCustomText(c.strokes), c.text) << c.text;
    }
}

TEST(CustomTextEncodingTest, BytesThatAreNoStrokesDecodeToNothing) {
    const Bytes kNoStrokes[] = {
        {0x03},              // no key of a character
        {0xE1, 0x04},        // Shift without the stroke's end
        {0xE1, 0x04, 0x05},  // ... or with another byte there
        {0xE1, 0x2C, 0xFF},  // Shift with space types no character
        {0xFF},
    };
    for (const Bytes& bytes : kNoStrokes) {
        EXPECT_EQ(DecodeCustomText(bytes), std::nullopt) << testing::PrintToString(bytes);
    }
    EXPECT_EQ(DecodeCustomText({}), "");
}

using CustomTextAssignmentTest = EditorsTest;

constexpr int kKey = 1;  // F1

TEST_F(CustomTextAssignmentTest, TextsUpTo63BytesAreAssignedAndLongerOnesRefused) {
    const struct {
        std::string text;
        int message;
        int position;
    } kCases[] = {
        {std::string(63, 'a'), 0, 0},
        {std::string(64, 'a'), kMessageTooManyCharacters, 0},
        {std::string(21, 'A'), 0, 0},
        {std::string(22, 'A'), kMessageTooManyCharacters, 0},
        {"a\xC3\xA9", kErrorCharacterMessage, 2},  // "aé"
        {"ab\tc\n", kErrorCharacterMessage, 3},
        {"", 0, 0},
    };
    for (const auto& c : kCases) {
        g_keyAssignments[kKey] = {AssignMedia, 4, 0};
        g_payloadLengths[kKey] = 1;
        const CustomTextResult result = AssignCustomTextRow(kKey, 6, c.text);
        EXPECT_EQ(result.assigned, c.message == 0) << c.text;
        EXPECT_EQ(result.message, c.message) << c.text;
        EXPECT_EQ(result.position, c.position) << c.text;
        const KeyAssignment expected = c.message == 0 ? KeyAssignment{AssignCustomText, 6, 0}
                                                      : KeyAssignment{AssignMedia, 4, 0};
        EXPECT_EQ(g_keyAssignments[kKey], expected) << c.text;
        const std::size_t length = c.message == 0 ? EncodeCustomText(c.text).bytes.size() : 1;
        EXPECT_EQ(g_payloadLengths[kKey], length) << c.text;
    }
}

// Other keys carrying 2000 bytes: 40 keys of 50.
void FillOtherKeysTo2000() {
    for (int key = 40; key < 80; ++key) {
        g_payloadLengths[key] = 50;
    }
}

TEST_F(CustomTextAssignmentTest, AllKeysTogetherMayCarry2048Bytes) {
    FillOtherKeysTo2000();
    EXPECT_EQ(AssignCustomTextRow(kKey, 0, std::string(49, 'a')).message,
              kMessageTooManyCharacters);
    EXPECT_EQ(g_payloadLengths[kKey], 0);
    EXPECT_TRUE(AssignCustomTextRow(kKey, 0, std::string(48, 'a')).assigned);
}

TEST_F(CustomTextAssignmentTest, TheKeysOldPayloadDoesNotCount) {
    FillOtherKeysTo2000();
    g_payloadLengths[42] = 38;  // one of the filled keys: the others now carry 1988
    g_payloadLengths[kKey] = 60;
    ASSERT_EQ(OtherKeysPayloadTotal(kKey), 1988u);
    EXPECT_EQ(AssignCustomTextRow(kKey, 0, std::string(61, 'a')).message,
              kMessageTooManyCharacters);
    EXPECT_TRUE(AssignCustomTextRow(kKey, 0, std::string(60, 'b')).assigned);
    EXPECT_EQ(PayloadOf(kKey), Bytes(60, 0x05));
}

TEST_F(CustomTextAssignmentTest, NoKeyIsNoMessage) {
    const CustomTextResult result = AssignCustomTextRow(-1, 0, "ab");
    EXPECT_FALSE(result.assigned);
    EXPECT_EQ(result.message, 0);
}

TEST_F(CustomTextAssignmentTest, RowsSurviveInAppIni) {
    g_customTexts[3] = "Hello, world";
    g_customTexts[49] = "last";
    ASSERT_TRUE(SaveCustomTexts());
    EXPECT_EQ(Setting("customStr", "custom3"), "Hello, world");
    EXPECT_EQ(Setting("customStr", "custom0"), "");
    g_customTexts = {};
    LoadCustomTexts();
    EXPECT_EQ(g_customTexts[3], "Hello, world");
    EXPECT_EQ(g_customTexts[49], "last");
}

TEST_F(CustomTextAssignmentTest, AMissingRowKeepsItsText) {
    Store("customStr", "custom2", "stored");
    g_customTexts[7] = "in memory";
    LoadCustomTexts();
    EXPECT_EQ(g_customTexts[2], "stored");
    EXPECT_EQ(g_customTexts[7], "in memory");
}

// An editor writes back the rows it changed, not the ones that another run
// changed while it showed them.
TEST_F(CustomTextAssignmentTest, AnEditorKeepsRowsChangedMeanwhile) {
    LoadCustomTexts();
    const CustomTexts shown = g_customTexts;
    CustomTexts edited = shown;
    edited[5] = "edited";
    Store("customStr", "custom3", "meanwhile");
    ASSERT_TRUE(SaveEditedCustomTexts(shown, edited));
    EXPECT_EQ(Setting("customStr", "custom3"), "meanwhile");
    EXPECT_EQ(Setting("customStr", "custom5"), "edited");
    EXPECT_EQ(g_customTexts[3], "meanwhile");
}

}  // namespace
}  // namespace lumora
