// The image transfer through its temporary copy against the simulated
// keyboard, which checks every sum on its own.
#include "firmware/image_transfer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "device/wire_trace.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "resources/catalogue_texts.h"
#include "sim/sim_transport.h"
#include "temp_folder.h"

namespace lumora {
namespace {

// The code under which the simulated keyboard stores the image; TransferCodeOf gives 0x12 for the
// Bluetooth module.
constexpr std::uint8_t kCode = 0x12;
// Kept short so that the cases where the keyboard stays silent end quickly.
constexpr std::chrono::milliseconds kShortAcknowledgementWait{100};

class ImageTransfer : public testing::Test {
protected:
    // Points the program folder, which holds the temporary copy, at the test's own folder;
    // TearDown clears the override so later tests are unaffected.
    void SetUp() override { SetProgramFolderOverride(m_folder.path()); }
    void TearDown() override { SetProgramFolderOverride({}); }

    // Builds a fresh simulated keyboard and wraps its transport so that every report is written to
    // the trace file. It then finds the device and completes the handshake, which must succeed
    // before any transfer.
    void Connect(const SimOptions& options = {}) {
        m_sim = std::make_shared<SimKeyboard>(options);
        ASSERT_TRUE(m_trace.Open(TracePath().string()));
        m_link = std::make_unique<DeviceLink>(
            std::make_unique<TracingTransport>(MakeSimulatedTransport(m_sim), m_trace));
        m_link->SetHandshakeFallback(options.handshakeText);
        m_link->FindDevice();
        ASSERT_TRUE(m_link->Handshake());
    }

    std::filesystem::path WriteImage(std::size_t size) {
        m_image.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            // The pattern i*7+1, wrapped to 8 bits, differs between neighbouring bytes, so a byte
            // sent out of place changes what the keyboard holds.
            m_image[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        const auto path = m_folder.path() / "segment1_0001020442540107.bin";
        EXPECT_TRUE(WriteFileAtomically(path, m_image));
        return path;
    }

    // Records every progress percentage; when asked to, it cancels at the first report, so the
    // transfer stops within its first block.
    ImageTransferResult Transfer(const std::filesystem::path& image, bool cancelAtFirstReport) {
        return TransferImage(
            *m_link, image, kCode, m_control,
            [&](float percent) {
                m_progress.push_back(percent);
                if (cancelAtFirstReport) {
                    m_cancel.Cancel();
                }
            },
            kShortAcknowledgementWait);
    }

    std::filesystem::path TracePath() const { return m_folder.path() / "trace.txt"; }
    // The reports that went to the keyboard under the transfer code.
    std::size_t TransferReportsSent() const {
        std::ifstream trace(TracePath());
        const std::string header = WireTrace::FormatLine(WireTrace::kToKeyboard, {0x01, kCode});
        std::size_t count = 0;
        // Only the first seven characters of the formatted header line are compared, so the rest
        // of each report's bytes do not matter.
        for (std::string line; std::getline(trace, line);) {
            count += line.starts_with(header.substr(0, 7)) ? 1 : 0;
        }
        return count;
    }

    TempFolder m_folder;
    WireTrace m_trace;
    std::shared_ptr<SimKeyboard> m_sim;
    std::unique_ptr<DeviceLink> m_link;
    std::vector<std::uint8_t> m_image;
    CancelToken m_cancel;
    ProcedureControl m_control{.cancel = &m_cancel, .pause = {}};
    std::vector<float> m_progress;
};

TEST_F(ImageTransfer, FinishesOnlyOnceTheLastBlockIsAccepted) {
    Connect();
    const ImageTransferResult result = Transfer(WriteImage(2048), false);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.message, kMessageFinished);
    EXPECT_EQ(m_sim->Image(kCode), m_image);
    // 2048 bytes give 128 progress reports while sending, plus one more once the last block is
    // accepted; the first report is 100/128 = 0.78%.
    ASSERT_EQ(m_progress.size(), 128u + 1);
    EXPECT_EQ(ProgressText(m_progress.front()), "0.78%");
    EXPECT_EQ(ProgressText(m_progress[127]), "99.99%");  // all sent, not yet accepted
    EXPECT_EQ(ProgressText(m_progress.back()), "100.00%");
    // The temporary copy in the program folder is gone after a finished transfer.
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("temp")));
}

struct EndCase {
    const char* name;
    SimFaults faults;
    std::size_t size;
    bool cancelAtFirstReport;
    int message;
    const char* argument;
};

// Reports on the wire: the handshake is 1 and 2, the header 3, the first
// block's data reports 4 to 67 and its trailer 68.
const EndCase kEnds[] = {
    {"SecondBlockRejected", {.rejectBlock = 2}, 2048, false, kMessageBlockRejected, "2"},
    {"EmptyImage", {}, 0, false, kMessageEmptyImage, ""},
    {"SilentAtAcknowledgement", {.silentReport = 68}, 2048, false, kMessageNoAcknowledgement, "1"},
    {"UnpluggedMidTransfer", {.unplugAfter = 10}, 2048, false, kMessageKeyboardGone, "1"},
    {"Stopped", {}, 2048, true, kMessageStopped, "1"},
    {"HeaderUnanswered", {.silentReport = 3}, 2048, false, 0, ""},
};

class ImageTransferEnds : public ImageTransfer, public testing::WithParamInterface<EndCase> {};

TEST_P(ImageTransferEnds, EndWithTheirMessageAndNeverClaimTheWholeImage) {
    const EndCase& c = GetParam();
    // silentReport 68 leaves the first block's trailer unanswered, so the argument 1 names that
    // block; silentReport 3 leaves the header unanswered and gives message 0 with no argument.
    Connect({.faults = c.faults});
    const ImageTransferResult result = Transfer(WriteImage(c.size), c.cancelAtFirstReport);
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.argument, c.argument);
    // However the transfer ended, every reported percentage stays below 100 and the keyboard
    // stores nothing.
    EXPECT_TRUE(std::ranges::all_of(m_progress, [](float p) { return p < 100.0f; }));
    EXPECT_TRUE(m_sim->Image(kCode).empty());
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("temp")));
}

INSTANTIATE_TEST_SUITE_P(Firmware, ImageTransferEnds, testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTransfer, ImageOrCopyThatCannotBeHandledEndsBeforeAnythingIsSent) {
    Connect();
    // A missing image is refused with its own path as the argument.
    const ImageTransferResult missing = Transfer(m_folder.path() / "segment1_missing.bin", false);
    EXPECT_EQ(missing.message, kMessageImageUnreadable);
    EXPECT_EQ(missing.argument, (m_folder.path() / "segment1_missing.bin").string());

    const auto image = WriteImage(16);
    // Pointing the program folder at a folder that does not exist makes the temporary copy fail;
    // the argument is then the copy's path, and no progress is ever reported.
    SetProgramFolderOverride(m_folder.path() / "gone");
    const ImageTransferResult copy = Transfer(image, false);
    EXPECT_EQ(copy.message, kMessageCopyFailed);
    EXPECT_EQ(copy.argument, (m_folder.path() / "gone" / "temp").string());
    EXPECT_TRUE(m_progress.empty());
}

// Images that fail before the header: none of their bytes, nor a header, reach
// the keyboard, and no copy is left.
struct RefusedCase {
    const char* name;
    // Makes the image at path.
    void (*make)(const std::filesystem::path& path);
    int message;
};

const RefusedCase kRefused[] = {
    // Its folder entry states no length; reading it fails with EIO at once.
    {"ReadErrorInAFileOfNoStatedLength",
     [](const std::filesystem::path& path) {
         std::filesystem::create_symlink("/proc/self/mem", path);
     },
     kMessageImageUnreadable},
    // Sparse: it takes no disk.
    {"FourGibibytes",
     [](const std::filesystem::path& path) {
         std::ofstream{path};
         // One byte past kMaxTransferLength gives kMessageImageTooLong; truncate extends the empty
         // file without writing any data.
         ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxTransferLength + 1)), 0);
     },
     kMessageImageTooLong},
    {"Folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
     kMessageImageUnreadable},
    // A device has no length to announce, and one such as /dev/zero would be
    // copied without end; /dev/null shows the refusal without that risk.
    {"Device",
     [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/null", path); },
     kMessageImageUnreadable},
};

class ImageTransferRefused : public ImageTransfer,
                             public testing::WithParamInterface<RefusedCase> {};

TEST_P(ImageTransferRefused, BeforeTheHeaderGoesOut) {
    Connect();
    const auto image = m_folder.path() / "segment1_0001020442540107.bin";
    // The maker runs after Connect, so the handshake reports are already in the trace;
    // TransferReportsSent counts only reports under the transfer code, so those do not count.
    GetParam().make(image);
    const ImageTransferResult result = Transfer(image, false);
    EXPECT_EQ(result.message, GetParam().message);
    // Every refusal names the image path, not the temporary copy.
    EXPECT_EQ(result.argument, image.string());
    EXPECT_EQ(TransferReportsSent(), 0u);
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("temp")));
}

INSTANTIATE_TEST_SUITE_P(Firmware, ImageTransferRefused, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTransfer, TraceCountsTheTransfersReports) {
    Connect();
    EXPECT_TRUE(Transfer(WriteImage(20), false).finished);
    EXPECT_EQ(TransferReportsSent(), 1u);  // the header; the rest have no code
}

TEST(ImageTransferMessages, HaveTextsInEveryLanguage) {
    for (int number :
         {kMessageBlockRejected, kMessageFinished, kMessageEmptyImage, kMessageImageUnreadable,
          kMessageCopyFailed, kMessageNoAcknowledgement, kMessageKeyboardGone, kMessageStopped,
          kMessageImageTooLong, kMessageLargeImageQuestion, kMessageLargeImageSkipped,
          kMessageImageReadFailed, kMessageSendLargeImage, kMessageDoNotSendLargeImage}) {
        // Each message number that the transfer and the large-image question use must have a
        // catalogue text in all three languages.
        for (Language language : {Language::English, Language::French, Language::Chinese}) {
            EXPECT_FALSE(CatalogueText(number, language).empty()) << number;
        }
    }
}

}  // namespace
}  // namespace lumora
