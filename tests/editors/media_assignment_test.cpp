#include <gtest/gtest.h>

#include <set>

#include "editors/core/media_functions.h"
#include "editors_fixture.h"

namespace lumora {
namespace {

using MediaAssignmentTest = EditorsTest;

constexpr int kKeyA = 42;

TEST_F(MediaAssignmentTest, MuteOnKeyAGivesItsRecordAndOneCodeByte) {
    ASSERT_TRUE(AssignMediaFunction(kKeyA, 7));
    EXPECT_EQ(g_keyAssignments[kKeyA], (KeyAssignment{AssignMedia, 7, 0}));
    EXPECT_EQ(PayloadOf(kKeyA), std::vector<std::uint8_t>{0x12});
}

TEST_F(MediaAssignmentTest, ReplacingALongerPayloadKeepsItsLaterBytesOutsideTheLength) {
    for (std::uint8_t i = 0; i < 20; ++i) {
        g_keyPayloads[kKeyA][i] = 0x04 + i;
    }
    g_payloadLengths[kKeyA] = 20;
    ASSERT_TRUE(AssignMediaFunction(kKeyA, 9));  // Play
    EXPECT_EQ(PayloadOf(kKeyA), std::vector<std::uint8_t>{0x0F});
    EXPECT_EQ(g_keyPayloads[kKeyA][19], 0x04 + 19);
}

TEST_F(MediaAssignmentTest, NoRowOrNoKeyChangesNothing) {
    for (const auto& [key, row] : {std::pair{kKeyA, -1}, {kKeyA, 16}, {-1, 7}, {kKeyCount, 7}}) {
        EXPECT_FALSE(AssignMediaFunction(key, row)) << key << " " << row;
    }
    EXPECT_EQ(g_keyAssignments[kKeyA], KeyAssignment{});
    EXPECT_EQ(g_payloadLengths[kKeyA], 0);
}

TEST_F(MediaAssignmentTest, CodesAreDistinctAndIconsSkipOnly196) {
    std::set<std::uint8_t> codes;
    std::set<int> icons;
    for (const MediaFunction& function : kMediaFunctions) {
        codes.insert(function.code);
        icons.insert(function.icon);
    }
    EXPECT_EQ(codes.size(), 16u);
    EXPECT_EQ(icons.size(), 16u);
    EXPECT_EQ(*icons.begin(), 189);
    EXPECT_EQ(*icons.rbegin(), 205);
    EXPECT_FALSE(icons.contains(196));
}

}  // namespace
}  // namespace lumora
