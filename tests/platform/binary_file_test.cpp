#include "platform/binary_file.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "temp_folder.h"

namespace lumora {
namespace {

TEST(BinaryFileTest, RoundTripAndShortReadKeepsTheRest) {
    TempFolder folder;
    const auto path = folder.path() / "bt_info.bin";
    const std::vector<std::uint8_t> data = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, data));

    std::array<std::uint8_t, 5> buffer = {9, 9, 9, 9, 9};
    EXPECT_EQ(ReadFileInto(path, buffer), 3u);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 5>{1, 2, 3, 9, 9}));
}

TEST(BinaryFileTest, MissingFileReadsNothing) {
    TempFolder folder;
    std::array<std::uint8_t, 2> buffer = {7, 7};
    EXPECT_EQ(ReadFileInto(folder.path() / "absent.bin", buffer), 0u);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 2>{7, 7}));
}

TEST(BinaryFileTest, ReplacesExistingFileWhole) {
    TempFolder folder;
    const auto path = folder.path() / "layout_config.bin";
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(100, 0xAA)));
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(10, 0x55)));
    EXPECT_EQ(std::filesystem::file_size(path), 10u);
}

}  // namespace
}  // namespace lumora
