// The layout upload against the simulated keyboard, which checks the header's
// and every block's sums on its own; the wire trace counts what was sent.
#include "firmware/layout_upload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "device/wire_trace.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_config.h"
#include "keymap/layout_image.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "sim/sim_transport.h"
#include "temp_folder.h"

namespace lumora {
namespace {

// Passed to UploadLayout as the acknowledgement wait, kept short so that a silent keyboard does
// not slow the tests.
constexpr std::chrono::milliseconds kShortAcknowledgementWait{100};

// Reports the tool sent ('>') and received ('<') after the handshake.
struct WireCount {
    int sent = 0;
    int received = 0;
};

class LayoutUpload : public testing::Test {
protected:
    void SetUp() override {
        SetProgramFolderOverride(m_folder.path());
        // Called after the override, so it works on the test's folder.
        RestoreLastConfig();
    }
    void TearDown() override { SetProgramFolderOverride({}); }

    void Connect(const SimOptions& options = {}) {
        m_sim = std::make_shared<SimKeyboard>(options);
        ASSERT_TRUE(m_trace.Open((m_folder.path() / "trace").string()));
        m_link = std::make_unique<DeviceLink>(
            std::make_unique<TracingTransport>(MakeSimulatedTransport(m_sim), m_trace));
        m_link->SetHandshakeFallback(options.handshakeText);
        m_link->FindDevice();
        ASSERT_TRUE(m_link->Handshake());
        // The note marks where counting starts in the trace, so the handshake's reports are left
        // out.
        m_trace.Note("handshaken");
    }

    ImageTransferResult Upload(std::string_view name) {
        // PrepareUploadImage fills g_layoutImage with the typed name; the link is then given that
        // image's name field before the upload.
        EXPECT_TRUE(PrepareUploadImage(name));
        m_link->setDeviceName(ImageNameField(g_layoutImage));
        return UploadLayout(*m_link, {}, kShortAcknowledgementWait);
    }

    WireCount CountAfterHandshake() {
        std::ifstream file(m_folder.path() / "trace");
        WireCount count;
        bool counting = false;
        for (std::string line; std::getline(file, line);) {
            // Once the note's line is seen, counting stays on for the rest of the file; '>' lines
            // count as sent and '<' lines as received.
            counting = counting || line == "# handshaken";
            if (counting && !line.empty()) {
                count.sent += line[0] == '>';
                count.received += line[0] == '<';
            }
        }
        return count;
    }

    TempFolder m_folder;
    WireTrace m_trace;
    std::shared_ptr<SimKeyboard> m_sim;
    std::unique_ptr<DeviceLink> m_link;
};

struct NameCase {
    const char* name;
    const char* typed;
    const char* stored;  // the name field of the image and what the keyboard holds
    WireCount wire;
};

// Header, 4 blocks of 64 data reports and a trailer; the header's answer and
// 4 acknowledgements. A name adds the rename's two packets and their answers.
const NameCase kNames[] = {
    {"NoName", "", "", {261, 5}},
    {"NameOfNineteenCharacters", "Ward 7 keyboard 123", "Ward 7 keyboard ", {263, 7}},
};

class LayoutUploadNames : public LayoutUpload, public testing::WithParamInterface<NameCase> {};

TEST_P(LayoutUploadNames, SendsTheWrittenFileAsFourBlocksAfterTheName) {
    const NameCase& c = GetParam();
    Connect();
    const ImageTransferResult result = Upload(c.typed);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.message, kMessageLayoutFinished);
    // The 19-character name is cut to its first 16, "Ward 7 keyboard ", and the length byte holds
    // 16; an empty name gives 0.
    EXPECT_EQ(g_layoutImage[kNameLengthOffset], std::string_view(c.stored).size());
    EXPECT_EQ(ImageDeviceName(g_layoutImage), c.stored);
    const DeviceName held = m_sim->Name();
    // The keyboard's name is compared only up to its first zero byte.
    EXPECT_EQ(std::string(held.begin(), std::ranges::find(held, 0)), c.stored);
    LayoutImage file{};
    EXPECT_EQ(ReadFileInto(ProgramFile(kImageFileName), file), kImageSize);
    // The file written in the program folder must match the image in memory byte for byte, and it
    // is exactly what the keyboard received.
    EXPECT_EQ(file, g_layoutImage);
    EXPECT_EQ(m_sim->Image(CMD_LAYOUT_UPLOAD), std::vector<std::uint8_t>(file.begin(), file.end()));
    const WireCount wire = CountAfterHandshake();
    // 261 sent = 1 header + 4 × (64 data + 1 trailer); 5 received = the header's answer + 4
    // acknowledgements.
    EXPECT_EQ(wire.sent, c.wire.sent);
    EXPECT_EQ(wire.received, c.wire.received);
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutUploadNames, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutUpload, FileThatCannotBeWrittenStopsBeforeAnythingIsSent) {
    Connect();
    // A folder in the file's place: the write fails however privileged the user is.
    std::filesystem::create_directory(ProgramFile(kImageFileName));
    const ImageTransferResult result = Upload("Ward 7");
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.message, kMessageLayoutFileFailed);
    EXPECT_EQ(result.argument, ProgramFile(kImageFileName).string());
    // No report is sent after the handshake, neither the rename nor the header.
    EXPECT_EQ(CountAfterHandshake().sent, 0);
}

TEST_F(LayoutUpload, SharedFileIsWrittenOnceForEveryUploadThatTakesIt) {
    Connect();
    ASSERT_TRUE(PrepareUploadImage("Ward 7"));
    // A LayoutImageFile passed to several uploads writes the file only on the first; the second
    // upload neither writes it again nor needs it, yet sends the same bytes.
    LayoutImageFile file;
    ASSERT_TRUE(UploadLayout(*m_link, file, {}, kShortAcknowledgementWait).finished);
    const std::vector<std::uint8_t> first = m_sim->Image(CMD_LAYOUT_UPLOAD);
    std::filesystem::remove(ProgramFile(kImageFileName));
    EXPECT_TRUE(UploadLayout(*m_link, file, {}, kShortAcknowledgementWait).finished);
    EXPECT_FALSE(std::filesystem::exists(ProgramFile(kImageFileName)));
    EXPECT_EQ(m_sim->Image(CMD_LAYOUT_UPLOAD), first);
}

TEST_F(LayoutUpload, RejectedBlockIsNoSuccess) {
    // With block 3 rejected, the argument is "3" and the keyboard keeps nothing.
    Connect({.faults = {.rejectBlock = 3}});
    const ImageTransferResult result = Upload("");
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.message, kMessageBlockRejected);
    EXPECT_EQ(result.argument, "3");
    EXPECT_TRUE(m_sim->Image(CMD_LAYOUT_UPLOAD).empty());
}

TEST(LayoutMainboard, OnlyTypesBeginningWith4501TakeALayout) {
    EXPECT_TRUE(IsLayoutMainboard("4501a2"));
    // Four characters are enough, since only the prefix 4501 counts; shorter texts and other
    // prefixes are refused.
    EXPECT_TRUE(IsLayoutMainboard("4501"));
    EXPECT_FALSE(IsLayoutMainboard("450"));
    EXPECT_FALSE(IsLayoutMainboard("4502a2"));
    EXPECT_FALSE(IsLayoutMainboard(""));
}

}  // namespace
}  // namespace lumora
