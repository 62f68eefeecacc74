/*
 * Runs SearchImages over listings of image names against the keyboard's version and type texts.
 * For each name, in listing order, it checks the decision and its message number, and it checks
 * which single image, if any, is chosen for transfer. A second table feeds sizes through
 * ImageSizes to show how the 1,200,000-byte limit, the takeLarge answer and the four-gibibyte
 * limit change a decision and pass the run to the next newer image. Two more tests cover an
 * identity that cannot be read and the listing of a folder.
 */
#include "firmware/image_search.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace lumora {
namespace {

// Bluetooth: type 425401, version 0001020307; mainboard: type 4501a2,
// version 000102030a.
const KeyboardTexts kKeyboard = {{"0001020307", "425401"}, {"000102030a", "4501a2"}};

using D = ImageDecision;

struct Verdict {
    const char* name;
    ImageDecision decision;
    int message;
};

struct SearchCase {
    const char* title;
    KeyboardTexts keyboard;
    std::vector<Verdict> verdicts;
    int chosen;  // index of the image to transfer, -1 for none
};

// segment1_0001020442540107.bin yields type 425401 and version 0001020407, whose number 1020407 is
// above the keyboard's 1020307, so it is Newer.
const SearchCase kCases[] = {
    {"NewerBluetoothImage", kKeyboard, {{"segment1_0001020442540107.bin", D::Newer, 0}}, 0},
    {"EqualVersion",
     kKeyboard,
     {{"segment2_000102034501a20a.bin", D::LatestVersion, 384},
      {"segment1_0001020342540107.bin", D::LatestVersion, 382}},
     -1},
    {"OtherModuleType", kKeyboard, {{"segment2_000102044502a20a.bin", D::OtherModuleType, 0}}, -1},
    {"CapitalS", kKeyboard, {{"Segment1_0001020442540107.bin", D::NotAnImageName, 0}}, -1},
    {"TwentyEightCharacters",
     kKeyboard,
     {{"segment1_0001020442540107.bi", D::NameTooShort, 0}},
     -1},
    {"BothModulesNewerInListingOrder",
     kKeyboard,
     {{"segment1_0001020442540107.bin", D::Newer, 0},
      {"segment2_000102044501a20a.bin", D::NewerNextRun, 383}},
     0},
    {"MainboardFirstThenBluetooth",
     kKeyboard,
     {{"segment1_0001020342540107.bin", D::LatestVersion, 382},
      {"segment2_000102044501a20a.bin", D::Newer, 0},
      {"segment1_0001020442540107.bin", D::NewerNextRun, 381}},
     1},
    {"LetterVersionIsNeverNewer",
     kKeyboard,
     {{"segment1_f00102ff42540107.bin", D::LatestVersion, 382}},
     -1},
};

class SearchImagesTable : public testing::TestWithParam<SearchCase> {};

// Only the first newer image in the listing is chosen; a later newer one, even for the other
// module, becomes NewerNextRun. The identity f00102ff42540107 gives the version f00102ff07, whose
// number is 0 because it starts with a letter, so it can never be newer.
TEST_P(SearchImagesTable, DecidesEachNameInListingOrder) {
    const SearchCase& c = GetParam();
    std::vector<std::string> listing;
    for (const Verdict& v : c.verdicts) {
        listing.push_back(v.name);
    }
    // The listing takes the table's names in order, because the verdicts are expected back one per
    // name in that same order.
    const ImageSearch search = SearchImages(listing, c.keyboard);
    ASSERT_EQ(search.verdicts.size(), c.verdicts.size());
    for (std::size_t i = 0; i < c.verdicts.size(); ++i) {
        EXPECT_EQ(search.verdicts[i].name, c.verdicts[i].name);
        EXPECT_EQ(search.verdicts[i].decision, c.verdicts[i].decision) << c.verdicts[i].name;
        EXPECT_EQ(search.verdicts[i].message, c.verdicts[i].message) << c.verdicts[i].name;
    }
    // A chosen value of -1 in the table maps to an empty optional.
    EXPECT_EQ(search.chosen,
              c.chosen < 0 ? std::nullopt : std::optional<std::size_t>(std::size_t(c.chosen)));
}

INSTANTIATE_TEST_SUITE_P(Firmware, SearchImagesTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.title); });

struct SizeCase {
    const char* title;
    std::uint64_t size;  // of the newer Bluetooth image
    bool takeLarge;
    ImageDecision decision;
};

// 1,200,000 bytes is the largest size taken without asking; 0xFFFFFFFF bytes is still Newer with
// takeLarge, while 0x100000000 bytes is TooLong even then.
const SizeCase kSizeCases[] = {
    {"AtTheLimit", 1'200'000, false, D::Newer},
    {"OverTheLimit", 1'200'001, false, D::Large},
    {"OverTheLimitTaken", 1'200'001, true, D::Newer},
    {"LastAnnounceableLength", 0xFFFF'FFFFu, true, D::Newer},
    {"FourGibibytesNeverTaken", 0x1'0000'0000u, true, D::TooLong},
};

class SearchImagesSizes : public testing::TestWithParam<SizeCase> {};

// A skipped image leaves the run to the next newer one; an image that is not
// newer keeps its decision whatever its size.
TEST_P(SearchImagesSizes, SkipSizesNotTakenAndChooseTheNextNewerImage) {
    const SizeCase& c = GetParam();
    const std::vector<std::string> listing = {"segment1_0001020342540107.bin",
                                              "segment1_0001020442540107.bin",
                                              "segment2_000102044501a20a.bin"};
    // Every name except the mainboard image gets the case's size; the first name has the
    // keyboard's own version and stays LatestVersion whatever that size is.
    const ImageSizes sizes{.of = [&](const std::string& name) -> std::optional<std::uint64_t> {
                               return name == listing[2] ? 16 : c.size;
                           },
                           .takeLarge = c.takeLarge};
    const ImageSearch search = SearchImages(listing, kKeyboard, sizes);
    ASSERT_EQ(search.verdicts.size(), 3u);
    EXPECT_EQ(search.verdicts[0].decision, D::LatestVersion);
    EXPECT_EQ(search.verdicts[1].decision, c.decision);
    // When the Bluetooth image is taken, the newer mainboard image waits for the next run; when it
    // is skipped, the 16-byte mainboard image becomes Newer and is chosen.
    EXPECT_EQ(search.verdicts[2].decision, c.decision == D::Newer ? D::NewerNextRun : D::Newer);
    EXPECT_EQ(search.chosen, c.decision == D::Newer ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Firmware, SearchImagesSizes, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(SearchImages, UnknownIdentityLeavesEmptyTextsSoNoImageMatches) {
    ModuleIdentities unknown;
    // With every byte of both identities set to 0xFF, KeyboardTexts::From leaves the texts empty,
    // so no name's type matches, not even a name made of f characters.
    unknown.bluetooth.id.fill(0xFF);
    unknown.mainboard.id.fill(0xFF);
    const std::vector<std::string> listing = {"segment1_ffffffffffffffff.bin",
                                              "segment2_0001020442540107.bin"};
    const ImageSearch search = SearchImages(listing, KeyboardTexts::From(unknown));
    EXPECT_FALSE(search.chosen);
    for (const ImageVerdict& verdict : search.verdicts) {
        EXPECT_EQ(verdict.decision, ImageDecision::OtherModuleType);
        EXPECT_EQ(verdict.message, 0);
    }
}

TEST(SearchImages, ListsSegmentBinFilesInAnyCaseSortedByName) {
    TempFolder folder;
    // Only names that start with segment and end in .bin, in either letter case, are listed;
    // segment1.txt and other.bin are left out, and Segment1_a.BIN comes first.
    for (const char* name : {"segment2_b.bin", "Segment1_a.BIN", "segment1.txt", "other.bin"}) {
        std::ofstream(folder.path() / name) << "x";
    }
    EXPECT_EQ(ListImageFiles(folder.path()),
              (std::vector<std::string>{"Segment1_a.BIN", "segment2_b.bin"}));
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(ListImageFiles(folder.path() / "missing").empty());
}

}  // namespace
}  // namespace lumora
