// A file is read at any offset, and from where the last sequential read left
// off, with its end and its absence told apart from its bytes.
#include "platform/file_reader.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/binary_file.h"
#include "temp_folder.h"

namespace lumora {
namespace {

class FileReaderTest : public ::testing::Test {
protected:
    FileReaderTest() {
        std::iota(m_bytes.begin(), m_bytes.end(), std::uint8_t{0});
        EXPECT_TRUE(WriteFileAtomically(m_file, m_bytes));
    }
    std::vector<std::uint8_t> Expected(std::size_t offset, std::size_t length) const {
        return {m_bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + length)};
    }

    TempFolder m_folder;
    std::filesystem::path m_file = m_folder.path() / u8"image-ß.bin";
    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(100);
};

TEST_F(FileReaderTest, ReadsAtAnOffsetUpToTheEnd) {
    FileReader reader;
    ASSERT_TRUE(reader.Open(m_file));
    EXPECT_EQ(reader.Size(), 100u);
    struct Row {
        std::size_t offset;
        std::size_t length;
        bool read;
    };
    const Row rows[] = {{0, 10, true},  {95, 5, true},  {50, 50, true},
                        {100, 0, true}, {95, 6, false}, {120, 1, false}};
    for (const Row& row : rows) {
        std::vector<std::uint8_t> into(row.length);
        EXPECT_EQ(reader.ReadAt(row.offset, into), row.read) << row.offset << "+" << row.length;
        if (row.read) {
            EXPECT_EQ(into, Expected(row.offset, row.length)) << row.offset;
        }
    }
}

TEST_F(FileReaderTest, ReadAtLeavesTheSequentialPlaceWhereItWas) {
    FileReader reader;
    ASSERT_TRUE(reader.Open(m_file));
    std::vector<std::uint8_t> piece(10);
    ASSERT_EQ(reader.ReadNext(piece), 10);
    EXPECT_EQ(piece, Expected(0, 10));
    std::vector<std::uint8_t> elsewhere(5);
    ASSERT_TRUE(reader.ReadAt(70, elsewhere));
    ASSERT_EQ(reader.ReadNext(piece), 10);
    EXPECT_EQ(piece, Expected(10, 10));
    std::vector<std::uint8_t> rest(200);
    EXPECT_EQ(reader.ReadNext(rest), 80);
    EXPECT_EQ(reader.ReadNext(rest), 0);
}

TEST_F(FileReaderTest, AMissingFileDoesNotOpen) {
    FileReader reader;
    EXPECT_FALSE(reader.Open(m_folder.path() / u8"absent-ü.bin"));
}

}  // namespace
}  // namespace lumora
