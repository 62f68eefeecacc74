// The transfer header and block trailer read back through the same
// declaration that builds them, as the simulated keyboard reads them.
#include "device/transfer_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/report_frame.h"

namespace lumora {
namespace {

std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    }
    return bytes;
}

TEST(TransferFrameTest, HeaderAndTrailerReadBackWhatTheyCarry) {
    struct Case {
        std::size_t size;
        TransferSums sums;
    };
    const Case cases[] = {
        {0, {0, 0}},
        {5, {0x0F, 0x04030206}},
        // Sums beyond 16 bits: 1024 bytes 01 02 ... FF 00 01 ...
        {kTransferBlockSize, {0x1FE00, 0x81807F00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::vector<std::uint8_t> bytes = Counting(c.size);
        EXPECT_EQ(SumsOf(bytes), c.sums);

        const Report header = TransferHeader(CMD_LAYOUT_UPLOAD, bytes);
        TransferAnnouncement announcement;
        EXPECT_TRUE(ReadTransferHeader(header, announcement));
        EXPECT_EQ(announcement.length, c.size);
        EXPECT_EQ(announcement.sums, c.sums);
        EXPECT_EQ(header[1], CMD_LAYOUT_UPLOAD);
        EXPECT_EQ(header[16], Checksum(header));

        TransferSums trailerSums;
        EXPECT_TRUE(ReadBlockTrailer(BlockTrailer(bytes), trailerSums));
        EXPECT_EQ(trailerSums, c.sums);
    }
}

// The bytes after the fields are zero; the header's last byte is its checksum.
TEST(TransferFrameTest, ReadersRefuseBytesAfterTheFields) {
    const std::vector<std::uint8_t> bytes = Counting(5);
    for (std::size_t byte : {14, 15}) {
        SCOPED_TRACE(byte);
        Report header = TransferHeader(CMD_FIRMWARE_SEGMENT1, bytes);
        header[byte] = 1;
        TransferAnnouncement announcement;
        EXPECT_FALSE(ReadTransferHeader(header, announcement));
    }
    for (std::size_t byte : {9, 16}) {
        SCOPED_TRACE(byte);
        Report trailer = BlockTrailer(bytes);
        trailer[byte] = 1;
        TransferSums sums;
        EXPECT_FALSE(ReadBlockTrailer(trailer, sums));
    }
}

}  // namespace
}  // namespace lumora
