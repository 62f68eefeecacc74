// Files are replaced whole, copied and read back under names in any script.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "platform/binary_file.h"
#include "temp_folder.h"

namespace lumora {
namespace {

std::vector<std::uint8_t> Contents(const std::filesystem::path& file) {
    std::array<std::uint8_t, 16> buffer{};
    const std::size_t got = ReadFileInto(file, buffer);
    return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got)};
}

TEST(FileReplacement, ReplacesAFileWithAnAccentedNameInAFolderOfItsOwn) {
    TempFolder folder;
    const std::filesystem::path accented = folder.path() / u8"ü";
    ASSERT_TRUE(std::filesystem::create_directory(accented));
    const std::filesystem::path file = accented / u8"pé.ini";
    ASSERT_TRUE(WriteFileAtomically(file, std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(WriteFileAtomically(file, std::vector<std::uint8_t>{6, 7}));
    EXPECT_EQ(Contents(file), (std::vector<std::uint8_t>{6, 7}));
    // No temporary file stays beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(accented),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FileReplacement, CopiesBetweenNamesInAnyScriptAndSaysWhichSideFailed) {
    TempFolder folder;
    const std::filesystem::path from = folder.path() / u8"pé.bin";
    ASSERT_TRUE(WriteFileAtomically(from, std::vector<std::uint8_t>{9, 8, 7}));
    struct Row {
        std::filesystem::path from;
        std::filesystem::path to;
        CopyOutcome outcome;
    };
    const Row rows[] = {
        {from, folder.path() / u8"副本.bin", CopyOutcome::Copied},
        {folder.path() / u8"absent-é.bin", folder.path() / "copy.bin",
         CopyOutcome::SourceUnreadable},
        {from, folder.path() / u8"nö-folder" / "copy.bin", CopyOutcome::TargetUnwritable},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CopyFileInPieces(row.from, row.to), row.outcome) << row.to;
    }
    EXPECT_EQ(Contents(folder.path() / u8"副本.bin"), (std::vector<std::uint8_t>{9, 8, 7}));
}

}  // namespace
}  // namespace lumora
