// lumoractl flash and update against the simulated keyboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/keyboard_session.h"
#include "cli/lumoractl.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

// Newer than the simulated keyboard's modules (Bluetooth 0001020342540107,
// mainboard 000102034501a20a), and the mainboard's current image.
constexpr char kNewBluetooth[] = "segment1_0001020442540107.bin";
constexpr char kNewMainboard[] = "segment2_000102044501a20a.bin";
constexpr char kSameMainboard[] = "segment2_000102034501a20a.bin";

struct FlashCase {
    const char* name;
    std::vector<std::string> words;  // "@" stands for the image folder
    int status;
    const char* out;  // a part of standard output, or ""
    const char* err;  // a part of standard error, or "" for nothing
};

const FlashCase kCases[] = {
    {"Bluetooth", {"flash", std::string("@/") + kNewBluetooth}, 0, "accepted the last block", ""},
    {"OtherTypeRefused",
     {"flash", "@/segment2_0001020442540107.bin"},
     1,
     "",
     "made for module type 425401 but the mainboard is of type 4501a2; nothing was sent"},
    {"OtherTypeForced",
     {"flash", "@/segment2_0001020442540107.bin", "--force"},
     0,
     "to the mainboard",
     ""},
    {"NoModulePrefix", {"flash", "@/Segment1_0001020442540107.bin"}, 2, "", "begin with segment1"},
    {"MissingImage", {"flash", "@/segment1_missing.bin"}, 1, "", "cannot be read"},
    {"EmptyImage", {"flash", "@/segment1.bin"}, 1, "", "Read file error"},
    {"VerifyNeedsAnIdentityInTheName", {"flash", "@/segment1.bin", "--verify"}, 2, "", "--verify"},
    {"UpdateNeedsAuto", {"update", "@"}, 2, "", "--auto"},
    {"UpdateSendsOneImageInListingOrder",
     {"update", "--auto", "@"},
     0,
     "segment1.bin: skipped: name too short\n"
     "segment1_0001020442540107.bin: newer\n"
     "segment2_000102034501a20a.bin: latest version (Mainboard is the latest version)\n"
     "segment2_0001020442540107.bin: other module type\n"
     "segment2_000102044501a20a.bin: newer, left for the next run (Bluetooth is being updated, "
     "mainboard need update next time)\n"
     "Sending segment1_0001020442540107.bin to the Bluetooth module.\n",
     ""},
    // Sizes just over and at the limit of a firmware image, and one that the
    // transfer header cannot announce (images/large, limit and huge, SetUp).
    {"LargeRefused",
     {"flash", std::string("@/large/") + kNewBluetooth},
     1,
     "",
     "segment1_0001020442540107.bin is 1200001 bytes, larger than any firmware image of this "
     "keyboard (at most 1200000 bytes); sending it takes about 2 minutes; nothing was sent "
     "(--force sends it"},
    // Sent; the simulated keyboard has room for 512 KiB and refuses the header.
    {"LargeForced",
     {"flash", std::string("@/large/") + kNewBluetooth, "--force"},
     1,
     "Sending segment1_0001020442540107.bin to the Bluetooth module.",
     "Starting the update failed: the keyboard answered with status 2."},
    {"AtTheLimit",
     {"flash", std::string("@/limit/") + kNewBluetooth},
     1,
     "Sending segment1_0001020442540107.bin to the Bluetooth module.",
     "Starting the update failed: the keyboard answered with status 2."},
    {"FourGibibytesRefusedEvenForced",
     {"--force", "flash", std::string("@/huge/") + kNewBluetooth},
     1,
     "",
     "is 4 GiB or larger, more than a transfer can announce; nothing was sent"},
    {"UpdateSkipsLargeImage",
     {"update", "--auto", "@/large"},
     0,
     "segment1_0001020442540107.bin: skipped: newer, but larger than 1200000 bytes (--force "
     "takes it)\n"
     "segment2_000102044501a20a.bin: newer\n"
     "Sending segment2_000102044501a20a.bin to the mainboard.\n",
     ""},
    {"UpdateTakesLargeImageWhenForced",
     {"update", "--auto", "@/large", "--force"},
     1,
     "segment1_0001020442540107.bin: newer\n"
     "segment2_000102044501a20a.bin: newer, left for the next run (Bluetooth is being updated, "
     "mainboard need update next time)\n"
     "Sending segment1_0001020442540107.bin to the Bluetooth module.\n",
     "Starting the update failed: the keyboard answered with status 2."},
    {"UpdateSkipsFourGibibytesEvenForced",
     {"--force", "update", "--auto", "@/huge"},
     0,
     "segment1_0001020442540107.bin: skipped: newer, but 4 GiB or larger\n"
     "No image in ",
     ""},
};

class Flash : public testing::TestWithParam<FlashCase> {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("lumora-flash-" + std::to_string(getpid()) + "-" + std::to_string(++s_serial));
        std::filesystem::create_directories(m_folder / "images");
        SetProgramFolderOverride(m_folder);
        const std::vector<std::uint8_t> image(1500, 0x5A);
        for (const char* name :
             {kNewBluetooth, kNewMainboard, kSameMainboard, "segment2_0001020442540107.bin"}) {
            WriteImage(name, image);
        }
        WriteImage("segment1.bin", {});
        WriteSparseImage("large", kNewBluetooth, 1'200'001);
        WriteSparseImage("large", kNewMainboard, 16);
        WriteSparseImage("limit", kNewBluetooth, 1'200'000);
        WriteSparseImage("huge", kNewBluetooth, 0x1'0000'0000);
    }
    void TearDown() override {
        SetProgramFolderOverride({});
        std::filesystem::remove_all(m_folder);
    }
    void WriteImage(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileAtomically(Images() / name, bytes));
    }
    // Zeros that take no disk.
    void WriteSparseImage(const std::string& folder, const std::string& name, std::uint64_t size) {
        std::filesystem::create_directories(Images() / folder);
        const auto path = Images() / folder / name;
        std::ofstream{path};
        std::filesystem::resize_file(path, size);
    }
    std::filesystem::path Images() const { return m_folder / "images"; }
    std::vector<std::string> Words(std::vector<std::string> words) const {
        for (std::string& word : words) {
            if (word.starts_with("@")) {
                word = Images().string() + word.substr(1);
            }
        }
        return words;
    }

    static inline int s_serial = 0;
    std::filesystem::path m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_P(Flash, ExitStatusAndOutput) {
    const FlashCase& c = GetParam();
    std::vector<std::string> args = Words(c.words);
    args.insert(args.begin(), "--simulate");
    EXPECT_EQ(RunLumoraCtl(args, m_out, m_err), c.status) << m_err.str();
    EXPECT_NE(m_out.str().find(c.out), std::string::npos) << m_out.str();
    if (*c.err == '\0') {
        EXPECT_EQ(m_err.str(), "");
    } else {
        EXPECT_NE(m_err.str().find(c.err), std::string::npos) << m_err.str();
        EXPECT_EQ(std::ranges::count(m_err.str(), '\n'), 1) << m_err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, Flash, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flash, ProgressLineOnlyOnATerminal) {
    const auto args = Words({"--simulate", "flash", std::string("@/") + kNewBluetooth});
    ASSERT_EQ(RunLumoraCtl(args, m_out, m_err, false), 0);
    EXPECT_EQ(m_out.str().find('%'), std::string::npos);
    ASSERT_EQ(RunLumoraCtl(args, m_out, m_err, true), 0);
    EXPECT_NE(m_out.str().find("\rSending: 99.99%\rSending: 100.00%\n"), std::string::npos);
}

// An image whose read fails with EIO although its folder entry states no
// length: lumoractl says so, and no report of the transfer is on the wire.
TEST_F(Flash, ReadErrorSendsNoHeader) {
    std::filesystem::create_directories(Images() / "eio");
    std::filesystem::create_symlink("/proc/self/mem", Images() / "eio" / kNewBluetooth);
    const auto trace = m_folder / "trace.txt";
    EXPECT_EQ(RunLumoraCtl(Words({"--simulate", "--trace=" + trace.string(), "flash",
                                  std::string("@/eio/") + kNewBluetooth}),
                           m_out, m_err),
              1);
    EXPECT_NE(m_err.str().find("cannot be read; the module was not updated"), std::string::npos)
        << m_err.str();
    std::ifstream lines(trace);
    std::size_t sent = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.starts_with("> 01 12")) << line;
        sent += line.starts_with(">") ? 1 : 0;
    }
    EXPECT_GT(sent, 0u);  // the trace holds the session's reports
}

struct VerifyCase {
    const char* name;
    std::uint64_t bluetoothAfterUpdate;
    std::uint32_t unplugAfter;
    int status;
    const char* out;  // a part of standard output, or ""
    const char* err;  // a part of standard error, or ""
};

// Reports 1 to 101 are the handshake, the ready poll, the version request and
// the transfer (header, then blocks of 64 and 30 data reports, each with its
// trailer); 102 is the first report after the finish.
const VerifyCase kVerifyCases[] = {
    {"TakesTheImagesIdentity", 0x0001020442540107, 0, 0,
     "The Bluetooth module now reports 0001020442540107.\n", ""},
    {"KeepsTheOldIdentity", 0, 0, 1, "",
     "The Bluetooth module reports 0001020342540107 after the update, not the image's "
     "0001020442540107.\n"},
    {"NeverAnswersAgain", 0, 102, 1, "",
     "The keyboard did not answer within 40 seconds after the update"},
};

class Verify : public Flash {};

TEST_F(Verify, ChecksTheModulesIdentityAfterTheFinishWithinFortySeconds) {
    for (const VerifyCase& c : kVerifyCases) {
        SCOPED_TRACE(c.name);
        m_out.str("");
        m_err.str("");
        SimOptions options;
        options.bluetoothAfterUpdate = c.bluetoothAfterUpdate;
        options.faults.unplugAfter = c.unplugAfter;
        DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
        link.SetHandshakeFallback(options.handshakeText);
        std::chrono::milliseconds paused{0};
        KeyboardCommand command;
        command.kind = KeyboardCommand::Kind::Firmware;
        command.firmware.path = Images() / kNewBluetooth;
        command.firmware.verify = true;
        command.firmware.pause = [&paused](std::chrono::milliseconds pause) {
            paused += pause;
            return true;
        };
        EXPECT_EQ(RunKeyboardSession(link, "", command, m_out, m_err), c.status) << m_err.str();
        EXPECT_NE(m_out.str().find(c.out), std::string::npos) << m_out.str();
        EXPECT_NE(m_err.str().find(c.err), std::string::npos) << m_err.str();
        EXPECT_LE(paused, std::chrono::milliseconds(std::chrono::seconds(40)));
    }
}

}  // namespace
}  // namespace lumora
