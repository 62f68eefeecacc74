/*
 * Builds block transfers on the tool's side and feeds them report by report to a SimKeyboard. It
 * then checks the status of each answer and whether the keyboard kept the image. BuildTransfer
 * writes a header carrying the length and the sums of the whole image, then for each 1024-byte
 * block its 16-byte data reports and a trailer with that block's sums. The tests change chosen
 * bytes of a correct transfer, or set the keyboard's fault options, and compare the answers they
 * get.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sim/sim_keyboard.h"
#include "sim_test_support.h"

namespace lumora {
namespace {

// The tool's side of a block transfer, written out independently: the header,
// then per block of 1024 bytes its data reports and its trailer.
struct Transfer {
    // Header first, then each block's data reports followed by its trailer.
    std::vector<Report> reports;
    // Lets a test reach a given block's trailer, or the data report just before it.
    std::vector<std::size_t> trailers;  // indexes of the block trailers
};

// Little-endian: 0x070605 at offset 5 fills bytes 5–8 with 05 06 07 00.
void PutLe32(Report& report, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        report[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The byte sum adds the plain bytes. The word sum treats the bytes as little-endian 32-bit words,
// so 05 06 07 gives 0x12 and 0x070605. Both sums wrap modulo 2^32.
void Sums(const std::uint8_t* bytes, std::size_t size, std::uint32_t& byteSum,
          std::uint32_t& wordSum) {
    byteSum = wordSum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        byteSum += bytes[i];
        wordSum += static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    }
}

Transfer BuildTransfer(std::uint8_t code, const std::vector<std::uint8_t>& image) {
    Transfer transfer;
    std::uint32_t byteSum = 0;
    std::uint32_t wordSum = 0;
    Sums(image.data(), image.size(), byteSum, wordSum);
    Report header{};
    header[0] = 1;
    header[1] = code;
    PutLe32(header, 2, static_cast<std::uint32_t>(image.size()));
    PutLe32(header, 6, byteSum);
    PutLe32(header, 10, wordSum);
    // Byte 16 starts at zero, so this leaves the sum of bytes 0–15 modulo 256 in it.
    for (std::size_t i = 0; i < 16; ++i) {
        header[16] = static_cast<std::uint8_t>(header[16] + header[i]);
    }
    transfer.reports.push_back(header);
    // An empty image makes no blocks, so the transfer is the header alone. For 1025 bytes there
    // are two blocks: 64 data reports and a trailer, then 1 data report and a trailer.
    for (std::size_t block = 0; block < image.size(); block += 1024) {
        const std::size_t blockSize = std::min<std::size_t>(1024, image.size() - block);
        for (std::size_t at = 0; at < blockSize; at += 16) {
            Report data{};
            data[0] = 1;
            // The last data report of a short block is zero-padded after the image bytes.
            std::copy_n(image.begin() + block + at, std::min<std::size_t>(16, blockSize - at),
                        data.begin() + 1);
            transfer.reports.push_back(data);
        }
        Report trailer{};
        trailer[0] = 1;
        // The header is already built, so the sums are reused for this block alone.
        Sums(image.data() + block, blockSize, byteSum, wordSum);
        PutLe32(trailer, 1, byteSum);
        PutLe32(trailer, 5, wordSum);
        transfer.trailers.push_back(transfer.reports.size());
        transfer.reports.push_back(trailer);
    }
    return transfer;
}

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Adding i / 256 makes each 256-byte page differ, where i * 7 alone would repeat every 256
        // bytes.
        image[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    }
    return image;
}

// Feeds the reports and gives the status of every answer, stopping after the
// first rejection. Every answer must name the transfer code.
std::vector<int> Feed(SimKeyboard& keyboard, std::uint8_t code, const Transfer& transfer) {
    std::vector<int> statuses;
    for (const Report& report : transfer.reports) {
        // Data reports get no answer, so statuses holds one entry for the header and one for each
        // trailer.
        for (const Report& answer : test::Send(keyboard, report)) {
            EXPECT_EQ(answer[1], code);
            statuses.push_back(answer[2]);
        }
        if (!statuses.empty() && statuses.back() != 1) {
            break;
        }
    }
    return statuses;
}

TEST(SimTransferTest, AcceptsCorrectImagesAndKeepsThem) {
    struct Case {
        std::uint8_t code;
        std::size_t size;
        std::vector<int> statuses;  // header, then one acknowledgement per block
    };
    // 4096 bytes make 4 blocks and 5 statuses, 1025 make 2 blocks, 20 make 1, and 0 leaves the
    // header alone.
    const Case cases[] = {
        {0x14, 4096, {1, 1, 1, 1, 1}},
        {0x12, 1025, {1, 1, 1}},
        {0x13, 20, {1, 1}},
        {0x12, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        SimKeyboard keyboard;
        const std::vector<std::uint8_t> image = Pattern(c.size);
        EXPECT_EQ(Feed(keyboard, c.code, BuildTransfer(c.code, image)), c.statuses);
        EXPECT_EQ(keyboard.Image(c.code), image);
        // The keyboard takes commands again afterwards.
        EXPECT_EQ(test::Status(keyboard, test::Command(0x0F)), 1);
    }
}

using Mutation = std::function<void(Transfer&)>;

// Changes one byte of the transfer header and keeps its checksum right.
Mutation BumpHeader(std::size_t byte) {
    // Raising the checksum by the same amount keeps byte 16 correct, so only the changed field is
    // wrong.
    return [byte](Transfer& t) {
        ++t.reports[0][byte];
        ++t.reports[0][16];
    };
}

TEST(SimTransferTest, RejectsCorruptTransfers) {
    struct Case {
        const char* name;
        std::uint8_t code;
        Mutation mutate;
        std::vector<int> statuses;
    };
    // With 2100 bytes the blocks hold 1024, 1024 and 52 bytes. Wrong whole-image sums in the
    // header therefore pass every block and are refused only at the last trailer. Byte 8 is the
    // top byte of a trailer's word sum, and byte 9 is the first byte after the sums.
    const Case cases[] = {
        {"header checksum", 0x14, [](Transfer& t) { ++t.reports[0][16]; }, {2}},
        {"layout length not 4096", 0x14, BumpHeader(2), {2}},
        {"header byte sum", 0x12, BumpHeader(6), {1, 1, 1, 2}},
        {"header word sum", 0x12, BumpHeader(13), {1, 1, 1, 2}},
        {"trailer byte sum", 0x12, [](Transfer& t) { ++t.reports[t.trailers[1]][1]; }, {1, 1, 2}},
        {"trailer word sum", 0x12, [](Transfer& t) { ++t.reports[t.trailers[0]][8]; }, {1, 2}},
        {"trailer byte after the sums",
         0x12,
         [](Transfer& t) { t.reports[t.trailers[0]][9] = 1; },
         {1, 2}},
        // The last block of 2100 bytes ends with 4 bytes and 12 bytes of padding.
        {"padding after the image",
         0x12,
         [](Transfer& t) { t.reports[t.trailers[2] - 1][16] = 1; },
         {1, 1, 1, 2}},
        // Two bytes swapped keep the byte sum; only the word sum notices.
        {"bytes swapped in block 3",
         0x12,
         [](Transfer& t) {
             // trailers[1] + 1 is the first data report of the third block. Its bytes 1 and 2 are
             // image bytes 2048 and 2049, which have different shifts in the word sum.
             std::swap(t.reports[t.trailers[1] + 1][1], t.reports[t.trailers[1] + 1][2]);
         },
         {1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimKeyboard keyboard;
        // Code 0x14 is refused unless its length is 4096, so its cases use that size. The others
        // use three blocks.
        Transfer transfer = BuildTransfer(c.code, Pattern(c.code == 0x14 ? 4096 : 2100));
        c.mutate(transfer);
        EXPECT_EQ(Feed(keyboard, c.code, transfer), c.statuses);
        // A refused transfer must leave no image behind.
        EXPECT_TRUE(keyboard.Image(c.code).empty());
        EXPECT_EQ(test::Status(keyboard, test::Command(0x0F)), 1);
    }
}

TEST(SimTransferTest, RejectBlockFaultHitsEveryTransfer) {
    SimOptions options;
    // The second block's trailer is refused. The transfer is fed twice to show the fault strikes
    // again rather than once.
    options.faults.rejectBlock = 2;
    SimKeyboard keyboard(options);
    const Transfer transfer = BuildTransfer(0x14, Pattern(4096));
    EXPECT_EQ(Feed(keyboard, 0x14, transfer), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(Feed(keyboard, 0x14, transfer), (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(keyboard.Image(0x14).empty());
}

// Codes of all answers to a whole transfer of three blocks: the transfer's
// own (0x12) and count reports (0x02). The image is kept either way.
TEST(SimTransferTest, AcknowledgementFaults) {
    struct Case {
        const char* name;
        std::uint32_t silentAck;
        bool countBeforeAck;
        std::vector<int> codes;
    };
    // silentAck n drops block n's acknowledgement. countBeforeAck puts a count before each block
    // acknowledgement, never before the header's. When an acknowledgement is silent, its count is
    // also missing.
    const Case cases[] = {
        {"silent second block", 2, false, {0x12, 0x12, 0x12}},
        {"silent last block", 3, false, {0x12, 0x12, 0x12}},
        {"count before each", 0, true, {0x12, 0x02, 0x12, 0x02, 0x12, 0x02, 0x12}},
        {"count only with an acknowledgement", 1, true, {0x12, 0x02, 0x12, 0x02, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options;
        options.faults.silentAck = c.silentAck;
        options.faults.countBeforeAck = c.countBeforeAck;
        SimKeyboard keyboard(options);
        const std::vector<std::uint8_t> image = Pattern(2100);
        // Twice: the faults hit every transfer.
        for (int round = 0; round < 2; ++round) {
            std::vector<int> codes;
            for (const Report& report : BuildTransfer(0x12, image).reports) {
                for (const Report& answer : test::Send(keyboard, report)) {
                    EXPECT_EQ(answer[2], 1);
                    codes.push_back(answer[1]);
                }
            }
            EXPECT_EQ(codes, c.codes);
        }
        EXPECT_EQ(keyboard.Image(0x12), image);
    }
}

}  // namespace
}  // namespace lumora
