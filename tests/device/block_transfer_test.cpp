// The block transfer against the simulated keyboard's block receiver, which
// checks every sum and the padding on its own.
#include "device/block_transfer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "link_fixture.h"
#include "sim/sim_keyboard.h"

namespace lumora::test {
namespace {

constexpr std::uint8_t kCode = CMD_FIRMWARE_SEGMENT1;

// Bytes 01 02 03 ... (wrapping), so the documented 5-byte example is Image(5).
std::vector<std::uint8_t> Image(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) {
        image[i] = static_cast<std::uint8_t>(i + 1);
    }
    return image;
}

class BlockTransfer : public LinkTest {
protected:
    // The fake keyboard answers as the simulated one does; m_alter may change
    // the answers to the report with the given number (from 1) on the wire.
    void OpenOnSimulatedKeyboard(SimOptions options = {}) {
        m_sim = std::make_shared<SimKeyboard>(options);
        m_keyboard->SetResponder([this, number = std::size_t{0}](const Report& report) mutable {
            SimAnswer answer;
            m_sim->Receive(report, answer);
            if (m_alter) {
                m_alter(++number, answer.reports);
            }
            return answer.reports;
        });
        Open();
    }

    TransferResult Transfer(const std::vector<std::uint8_t>& image,
                            std::chrono::milliseconds ackLimit = kAcknowledgementWait) {
        return TransferBlocks(
            *m_link, kCode, image, m_control,
            [this](const TransferProgress& progress) {
                m_progress.push_back(progress);
                if (m_onProgress) {
                    m_onProgress(progress);
                }
            },
            ackLimit);
    }

    std::shared_ptr<SimKeyboard> m_sim;
    std::function<void(std::size_t, std::vector<Report>&)> m_alter;
    std::function<void(const TransferProgress&)> m_onProgress;
    CancelToken m_cancel;
    ProcedureControl m_control{.cancel = &m_cancel, .pause = {}};
    std::vector<TransferProgress> m_progress;
};

TEST_F(BlockTransfer, SendsBlocksOfDataReportsAndTrailersThatTheKeyboardAccepts) {
    struct Case {
        std::size_t size;
        std::size_t reports;              // header, data reports and trailers
        std::vector<Report> lastReports;  // the end of the wire
    };
    const Case cases[] = {
        {1024, 66, {}},
        // A second block of one byte: fifteen bytes of padding, both sums that byte.
        {1025, 68, {Frame({0x01, 0x01}), Frame({0x01, 0x01, 0, 0, 0, 0x01})}},
        {20,
         4,
         {Frame({0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                 0x0E, 0x0F},
                0x10),
          Frame({0x01, 0x11, 0x12, 0x13, 0x14}),
          Frame({0x01, 0xD2, 0x00, 0x00, 0x00, 0x2D, 0x32, 0x37, 0x3C})}},
        {5,
         3,
         {Frame({0x01, 0x12, 0x05, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x06, 0x02, 0x03, 0x04,
                 0x00, 0x00},
                0x36),
          Frame({0x01, 0x01, 0x02, 0x03, 0x04, 0x05}),
          Frame({0x01, 0x0F, 0x00, 0x00, 0x00, 0x06, 0x02, 0x03, 0x04})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        m_keyboard = std::make_shared<FakeKeyboard>();
        m_progress.clear();
        OpenOnSimulatedKeyboard();
        const std::vector<std::uint8_t> image = Image(c.size);

        const TransferResult result = Transfer(image);

        EXPECT_EQ(result.outcome, TransferOutcome::Accepted);
        EXPECT_EQ(result.blocksAccepted, (c.size + 1023) / 1024);
        EXPECT_EQ(m_sim->Image(kCode), image);
        const std::vector<Report> wire = m_keyboard->Written();
        ASSERT_EQ(wire.size(), c.reports);
        EXPECT_TRUE(std::equal(c.lastReports.rbegin(), c.lastReports.rend(), wire.rbegin()));
        const std::size_t dataReports = c.reports - 1 - result.blocksAccepted;
        ASSERT_EQ(m_progress.size(), dataReports);
        EXPECT_EQ(m_progress.back().sent, c.size);
        EXPECT_EQ(m_progress.back().total, c.size);
    }
}

TEST_F(BlockTransfer, RejectedBlockEndsTheTransfer) {
    SimOptions options;
    options.faults.rejectBlock = 2;
    OpenOnSimulatedKeyboard(options);

    const TransferResult result = Transfer(Image(2100));

    EXPECT_EQ(result.outcome, TransferOutcome::Rejected);
    EXPECT_EQ(result.rejectedBlock, 2u);
    EXPECT_EQ(result.blocksAccepted, 1u);
    // The header and two blocks of 64 data reports and a trailer each.
    EXPECT_EQ(m_keyboard->Written().size(), 1u + 65u + 65u);
}

// Reports that arrive before the acknowledgement but are none: the wait skips them.
TEST_F(BlockTransfer, WaitSkipsReportsThatAreNoAcknowledgement) {
    const Report notAcknowledgements[] = {
        Frame({0x01, CMD_READ_COUNT, 0x01, 0x00, 0x07}),  // a count the keyboard sends unasked
        Frame({0x01, kCode, 0x00}),
        Frame({0x01, kCode, 0x03}),
        Frame({0x02, kCode, 0x01}),
    };
    for (const Report& skipped : notAcknowledgements) {
        SCOPED_TRACE(testing::PrintToString(skipped));
        m_keyboard = std::make_shared<FakeKeyboard>();
        OpenOnSimulatedKeyboard();
        m_alter = [&](std::size_t number, std::vector<Report>& answers) {
            if (number == 3) {  // header, data report, trailer
                answers.insert(answers.begin(), skipped);
            }
        };

        EXPECT_EQ(Transfer(Image(5)).outcome, TransferOutcome::Accepted);
    }
}

TEST_F(BlockTransfer, EmptyImageSendsOnlyTheHeader) {
    OpenOnSimulatedKeyboard();

    EXPECT_EQ(Transfer({}).outcome, TransferOutcome::Empty);

    EXPECT_EQ(m_keyboard->Written(), std::vector{Frame({0x01, kCode}, 0x13)});
    EXPECT_TRUE(m_progress.empty());
}

TEST_F(BlockTransfer, RefusedHeaderFails) {
    OpenOnSimulatedKeyboard();
    // The keyboard takes layout images of 4096 bytes only.
    const TransferResult result =
        TransferBlocks(*m_link, CMD_LAYOUT_UPLOAD, Image(20), m_control, {});

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(HidLink::lastError().failure, LinkFailure::Status);
    EXPECT_EQ(m_keyboard->Written().size(), 1u);
}

TEST_F(BlockTransfer, CancelBetweenReportsSendsNothingMore) {
    OpenOnSimulatedKeyboard();
    m_onProgress = [this](const TransferProgress&) { m_cancel.Cancel(); };

    EXPECT_EQ(Transfer(Image(20)).outcome, TransferOutcome::Failed);

    EXPECT_EQ(HidLink::lastError().failure, LinkFailure::Cancelled);
    EXPECT_EQ(m_keyboard->Written().size(), 2u);  // the header and one data report
}

// The keyboard never acknowledges; without the wake the wait would last an hour.
TEST_F(BlockTransfer, CancelEndsTheAcknowledgementWaitAtOnce) {
    OpenOnSimulatedKeyboard();
    std::atomic<bool> trailerSent{false};
    m_alter = [&](std::size_t number, std::vector<Report>& answers) {
        if (number == 3) {
            answers.clear();
            trailerSent = true;
            trailerSent.notify_one();
        }
    };
    std::thread canceller([&] {
        trailerSent.wait(false);
        m_cancel.Cancel();
    });

    const TransferResult result = Transfer(Image(5), std::chrono::hours(1));
    trailerSent = true;  // lets the canceller end should the trailer never have gone out
    trailerSent.notify_one();
    canceller.join();

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(result.blocksAccepted, 0u);
    EXPECT_EQ(HidLink::lastError().failure, LinkFailure::Cancelled);
}

// A source of size bytes (01 02 03 ...) whose read number failingRead (from 1)
// fails; 0 for none. Reads are counted, so a test sees what was read at all.
class FlakySource final : public ImageSource {
public:
    FlakySource(std::uint64_t size, std::size_t failingRead)
        : m_size(size), m_failingRead(failingRead) {}

    std::uint64_t Size() const override { return m_size; }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> into) override {
        if (++reads == m_failingRead) {
            return false;
        }
        for (std::size_t i = 0; i < into.size(); ++i) {
            into[i] = static_cast<std::uint8_t>(offset + i + 1);
        }
        return true;
    }

    std::size_t reads = 0;

private:
    std::uint64_t m_size;
    std::size_t m_failingRead;
};

struct SourceCase {
    const char* name;
    std::uint64_t size;
    std::size_t failingRead;
    TransferOutcome outcome;
    std::size_t unreadableBlock;
    std::size_t blocksAccepted;
    std::size_t reportsSent;  // header, data reports and trailers
};

// A 2100-byte image is read three blocks for the sums, then again block by block.
const SourceCase kSourceCases[] = {
    {"ReadWholeTwice", 2100, 0, TransferOutcome::Accepted, 0, 3, 1 + 65 + 65 + 5},
    {"FailsWhileSummingSendsNothing", 2100, 2, TransferOutcome::Unreadable, 0, 0, 0},
    {"FailsAtSecondBlockSendsNoneOfIt", 2100, 5, TransferOutcome::Unreadable, 2, 1, 1 + 65},
    {"LongerThanTheHeaderCanAnnounceSendsNothing", kMaxTransferLength + 1, 0,
     TransferOutcome::TooLong, 0, 0, 0},
};

class BlockTransferSource : public BlockTransfer, public testing::WithParamInterface<SourceCase> {};

TEST_P(BlockTransferSource, ReadErrorsNeverReachTheKeyboard) {
    const SourceCase& c = GetParam();
    OpenOnSimulatedKeyboard();
    FlakySource source(c.size, c.failingRead);

    const TransferResult result = TransferBlocks(*m_link, kCode, source, m_control, {});

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.unreadableBlock, c.unreadableBlock);
    EXPECT_EQ(result.blocksAccepted, c.blocksAccepted);
    EXPECT_EQ(m_keyboard->Written().size(), c.reportsSent);
    if (c.outcome == TransferOutcome::TooLong) {
        EXPECT_EQ(source.reads, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Device, BlockTransferSource, testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::test
