// lumoractl end to end against the built-in simulated keyboard.
#include "cli/lumoractl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/keyboard_session.h"
#include "cli/layout_command.h"
#include "cli/list_command.h"
#include "device/keyboard_identity.h"
#include "platform/program_folder.h"
#include "platform/settings_file.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

struct CtlCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;  // expected standard output, or nullptr for "anything"
    const char* err;  // a part of standard error, or "" for "nothing"
};

const CtlCase kCases[] = {
    {"Help", {"--help"}, 0, nullptr, ""},
    {"VersionOption", {"--version"}, 0, nullptr, ""},
    {"Where", {"where"}, 0, nullptr, ""},
    {"NoCommand", {}, 2, "", "No command"},
    {"UnknownOption", {"--fast", "count"}, 2, "", "Unknown option --fast."},
    {"UnknownCommand", {"--simulate", "fly"}, 2, "", "Unknown command 'fly'"},
    {"SimulateWithDevice", {"--simulate", "--device", "/dev/hidraw0", "count"}, 2, "", "exclude"},
    {"EmulatorOnAnotherHost",
     {"--device", "tcp:192.168.1.2:7000", "count"},
     2,
     "",
     "tcp:192.168.1.2:7000: a keyboard emulator is only reached on this computer"},
    {"Count", {"--simulate", "count"}, 0, "Touch count: 0\n", ""},
    {"Reset", {"--simulate", "reset"}, 0, "Touch count reset.\n", ""},
    {"SleepGet", {"--simulate", "sleep", "get"}, 0, "Sleep time: 300000 ms\n", ""},
    {"SleepSet", {"--simulate", "sleep", "set", "60000"}, 0, "Sleep time set to 60000 ms.\n", ""},
    {"SleepSetNotANumber", {"--simulate", "sleep", "set", "1min"}, 2, "", "whole number"},
    {"SleepSetTooLarge", {"--simulate", "sleep", "set", "4294967296"}, 2, "", "whole number"},
    {"SleepSetBelowTheDialogsRange",
     {"--simulate", "sleep", "set", "1"},
     2,
     "",
     "30001 to 108000000 ms"},
    {"SleepSetAboveTheDialogsRange",
     {"--simulate", "sleep", "set", "108000001"},
     2,
     "",
     "30001 to 108000000 ms"},
    {"SleepSetForcedOutsideTheRange",
     {"--simulate", "--force", "sleep", "set", "1"},
     0,
     "Sleep time set to 1 ms.\n",
     ""},
    {"Version",
     {"--simulate", "version"},
     0,
     "Firmware Version:\nBluetooth-0001020342540107\nMainboard-000102034501a20a\n",
     ""},
    {"Rename", {"--simulate", "rename", "Station 7 \xC3\xA9"}, 0, "Keyboard renamed.\n", ""},
    {"RenameTooLong", {"--simulate", "rename", "12345678901234567"}, 2, "", "1 to 16"},
    {"RenameOverSixteenBytes",
     {"--simulate", "rename",
      "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},
     2,
     "",
     "18 bytes"},
    {"RenameWithLineBreak",
     {"--simulate", "rename", "AB\nCD"},
     2,
     "",
     "Character 3 of the name is not printable"},
    {"RenameWithControlCharacter", {"--simulate", "rename", "A\x1B[2J"}, 2, "", "Character 2"},
    {"RenameEmpty", {"--simulate", "rename", ""}, 2, "", "1 to 16"},
    {"LayoutNameWithLineBreak",
     {"--simulate", "layout", "upload", "--name", "AB\nCD"},
     2,
     "",
     "--name: Character 3 of the name is not printable"},
    {"LayoutNameOf17Bytes",
     {"layout", "upload", "--name", std::string(17, 'n'), "--dry-run", "/dev/null"},
     2,
     "",
     "--name: The name must have 1 to 16 characters."},
    {"LayoutLongUnknownName",
     {"layout", "upload", "--layout", std::string(100000, 'x')},
     2,
     "",
     "xxxxxxxxxx\xE2\x80\xA6'; the layouts are"},
    {"AssignLongUnknownMedia",
     {"layout", "upload", "--assign", "F1=media:" + std::string(100000, '\n')},
     2,
     "",
     "Unknown media function '          "},
    {"TraceThatCannotBeWritten",
     {"--simulate", "--trace=/dev/full", "count"},
     1,
     nullptr,
     "could not be written"},
    {"Leave", {"--simulate", "leave"}, 0, "Left the keyboard.\n", ""},
    {"ListSimulated", {"--simulate", "list"}, 0, "sim:0\n", ""},
    {"LayoutList", {"layout", "list"}, 0, nullptr, ""},
    {"LayoutUpload",
     {"--simulate", "layout", "upload", "--layout", "UK", "--name", "Ward 7"},
     0,
     "The keyboard accepted the layout image.\n",
     ""},
    {"LayoutUnknownName",
     {"--simulate", "layout", "upload", "--layout", "Klingon"},
     2,
     "",
     "the layouts are Czech, Danish, France,"},
    {"LayoutOptionWithoutValue", {"layout", "upload", "--name"}, 2, "", "--name needs a value"},
    {"LayoutWithoutKeyboard",
     {"--device", "unix:/nonexistent/kbd.sock", "layout", "upload"},
     1,
     "",
     "No keyboard emulator"},
    {"AssignUnknownKey",
     {"layout", "upload", "--assign", "Foo=clear", "--dry-run", "/dev/null"},
     2,
     "",
     "Unknown key 'Foo'"},
    {"AssignDisabledKey",
     {"layout", "upload", "--assign", "72=clear", "--dry-run", "/dev/null"},
     2,
     "",
     "cannot carry an assignment"},
    {"AssignUnknownMedia",
     {"layout", "upload", "--assign", "F1=media:Loud", "--dry-run", "/dev/null"},
     2,
     "",
     "the functions are Back, WWWHome,"},
    {"AssignTextThatCannotBeTyped",
     {"layout", "upload", "--assign", "F1=text:a\xC3\xA9", "--dry-run", "/dev/null"},
     2,
     "",
     "Error character, position:2"},
    {"ShortcutSetAsACaptureStoresIt",
     {"shortcut", "set", "9", "Ctrl+Alt+T"},
     0,
     "Shortcut row 9: Ctrl+Alt+T (e0e217ff)\n",
     ""},
    {"ShortcutSetAltWithoutCtrl", {"shortcut", "set", "9", "Alt+T"}, 2, "", "Alt needs Ctrl"},
    {"ShortcutSetF10", {"shortcut", "set", "9", "Ctrl+F10"}, 2, "", "(not F10)"},
    {"ShortcutSetRowOutOfRange", {"shortcut", "set", "50", "Ctrl+A"}, 2, "", "0 to 49"},
    {"TextSetTwoLines", {"text", "set", "1", "a\nb"}, 2, "", "one line"},
    {"NoEmulator",
     {"--device", "unix:/nonexistent/kbd.sock", "count"},
     1,
     "",
     "No keyboard emulator"},
    {"UpdateFromAMissingFolder",
     {"--simulate", "update", "--auto", "/nonexistent/images"},
     2,
     "",
     "The image folder /nonexistent/images does not exist."},
    {"UpdateFromAFile",
     {"--simulate", "update", "--auto", "/dev/null"},
     2,
     "",
     "/dev/null is not a folder of images."},
};

// Each test in its own program folder.
class CtlFixture : public testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("lumora-cli-" + std::to_string(getpid()) + "-" + std::to_string(++s_serial));
        std::filesystem::create_directories(m_folder);
        SetProgramFolderOverride(m_folder);
    }
    void TearDown() override {
        SetProgramFolderOverride({});
        std::filesystem::remove_all(m_folder);
    }
    int Run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return RunLumoraCtl(args, m_out, m_err);
    }

    static inline int s_serial = 0;
    std::filesystem::path m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

class LumoraCtl : public CtlFixture, public testing::WithParamInterface<CtlCase> {};

TEST_P(LumoraCtl, ExitStatusAndOutput) {
    const CtlCase& c = GetParam();
    EXPECT_EQ(Run(c.args), c.status) << m_err.str().substr(0, 400);
    if (c.out != nullptr) {
        EXPECT_EQ(m_out.str(), c.out);
    }
    if (*c.err == '\0') {
        EXPECT_EQ(m_err.str(), "");
    } else {
        EXPECT_NE(m_err.str().find(c.err), std::string::npos) << m_err.str();
        // One sentence, one line, that quotes no input at length.
        EXPECT_EQ(std::ranges::count(m_err.str(), '\n'), 1) << m_err.str().substr(0, 400);
        EXPECT_LT(m_err.str().size(), 400u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, LumoraCtl, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every command's first word, and its synopsis in its own help.
struct CommandHelpCase {
    const char* word;
    const char* synopsis;
};

const CommandHelpCase kCommandHelpCases[] = {
    {"list", "\n  list [--details]"},
    {"count", "\n  count "},
    {"reset", "\n  reset "},
    {"sleep", "\n  sleep set MS "},
    {"version", "\n  version "},
    {"rename", "\n  rename NAME "},
    {"leave", "\n  leave "},
    {"probe", "\n  probe "},
    {"flash", "\n  flash FILE [--force] [--verify]"},
    {"update", "\n  update --auto [DIR]"},
    {"layout", "\n  layout upload [--layout NAME]"},
    {"shortcut", "\n  shortcut list | shortcut set ROW COMBO"},
    {"text", "\n  text list | text set ROW TEXT"},
    {"profile", "\n  profile apply FILE [--name TEXT]"},
    {"watch", "\n  watch --apply FILE | watch -- COMMAND"},
    {"metrics", "\n  metrics [--textfile PATH]"},
    {"image", "\n  image show [--assignments] [FILE]"},
    {"where", "\n  where "},
    {"support-bundle", "\n  support-bundle OUT.tar.gz"},
};

class CommandHelp : public CtlFixture, public testing::WithParamInterface<CommandHelpCase> {};

// Asked with options around it, the help is still the command's alone.
TEST_P(CommandHelp, PrintsTheCommandsUsage) {
    const CommandHelpCase& c = GetParam();
    for (const char* help : {"--help", "-h"}) {
        EXPECT_EQ(Run({"--simulate", c.word, help, "--json"}), 0) << m_err.str();
        EXPECT_EQ(m_err.str(), "");
        EXPECT_TRUE(
            m_out.str().starts_with(std::string("Usage: lumoractl [OPTIONS] ") + c.word + " ...\n"))
            << m_out.str();
        EXPECT_NE(m_out.str().find(c.synopsis), std::string::npos) << m_out.str();
        EXPECT_EQ(m_out.str().find("Commands:"), std::string::npos) << m_out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandHelp, testing::ValuesIn(kCommandHelpCases),
                         [](const auto& info) {
                             std::string name = info.param.word;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(LumoraCtl, InvalidHandshakeSettingNamesTheSettingToAdd) {
    ASSERT_TRUE(SettingsFile::App().WriteString("device", "handshake", "too short"));
    EXPECT_EQ(Run({"--simulate", "count"}), 1);
    EXPECT_NE(m_err.str().find("section [device]"), std::string::npos) << m_err.str();
    EXPECT_NE(m_err.str().find(SettingsFile::App().path().string()), std::string::npos);
}

TEST_F(LumoraCtl, WrongHandshakeTextIsRefused) {
    ASSERT_TRUE(SettingsFile::App().WriteString("device", "handshake", "Wrong-Handshak"));
    EXPECT_EQ(Run({"--simulate", "count"}), 1);
    EXPECT_NE(m_err.str().find("refused the handshake"), std::string::npos) << m_err.str();
}

TEST_F(LumoraCtl, TraceFileHoldsEveryReportOfTheSession) {
    const std::filesystem::path trace = m_folder / "trace.txt";
    ASSERT_EQ(Run({"--simulate", "--trace=" + trace.string(), "count"}), 0);
    std::ifstream file(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    // Handshake (two exchanges), count, leave.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "> 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03");
    EXPECT_EQ(lines[7].substr(0, 5), "< 01 ");
}

// A keyboard that also reports its count by itself, often and slowly: the
// count report is never taken as another command's answer.
TEST_F(LumoraCtl, UnaskedCountReportsNeverBecomeTheSleepTime) {
    SimOptions options;
    options.initialCount = 5;
    options.latency = std::chrono::milliseconds(3);
    options.faults.unsolicitedEvery = std::chrono::milliseconds(2);
    DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
    link.SetHandshakeFallback(options.handshakeText);
    KeyboardCommand sleepGet;
    sleepGet.kind = KeyboardCommand::Kind::SleepGet;
    EXPECT_EQ(RunKeyboardSession(link, "", sleepGet, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "Sleep time: 300000 ms\n");
}

constexpr char kSimVersion[] =
    "Firmware Version:\nBluetooth-0001020342540107\nMainboard-000102034501a20a\n";
constexpr char kOnlyFirstVersionReport[] =
    "Reading the firmware versions failed: the keyboard sent only the first version report.\n";

// A keyboard that misbehaves, and what a command on it ends with. The keyboard
// takes the handshake as reports 1 and 2 and, when the command waits for it to
// be ready, the status poll as report 3.
struct FaultCase {
    const char* name;
    std::chrono::milliseconds latency;
    SimFaults faults;
    std::vector<std::string> words;
    int status;
    const char* out;  // expected standard output
    const char* err;  // expected standard error
};

const FaultCase kFaultCases[] = {
    // The second version report comes 120 ms after the first.
    {"VersionReportsFarApart", std::chrono::milliseconds(120), {}, {"version"}, 0, kSimVersion, ""},
    {"OneVersionReport",
     {},
     {.oneVersionReport = true},
     {"version"},
     1,
     "",
     kOnlyFirstVersionReport},
    {"CountAmidVersionReports",
     {},
     {.countAmidVersionReports = true},
     {"version"},
     0,
     kSimVersion,
     ""},
    {"CountInPlaceOfTheSecondVersionReport",
     {},
     {.oneVersionReport = true, .countAmidVersionReports = true},
     {"version"},
     1,
     "",
     kOnlyFirstVersionReport},
    {"ProbeWithOneVersionReport",
     {},
     {.oneVersionReport = true},
     {"probe"},
     1,
     "Touch count: 0\nSleep time: 300000 ms\n",
     kOnlyFirstVersionReport},
    {"UpdateWithOneVersionReport",
     {},
     {.oneVersionReport = true},
     {"update", "--auto"},
     1,
     "",
     kOnlyFirstVersionReport},
    {"UnpluggedDuringTheHandshake",
     {},
     {.unplugAfter = 1},
     {"count"},
     1,
     "",
     "The handshake failed: the keyboard was unplugged.\n"},
    {"UnpluggedAtTheCount",
     {},
     {.unplugAfter = 3},
     {"count"},
     1,
     "",
     "Reading the touch count failed: the keyboard was unplugged.\n"},
    {"UnpluggedWhileWaitingForReady",
     {},
     {.unplugAfter = 3},
     {"version"},
     1,
     "",
     "Waiting for the keyboard to be ready failed: the keyboard was unplugged.\n"},
    {"UnpluggedAtTheVersionRequest",
     {},
     {.unplugAfter = 4},
     {"version"},
     1,
     "",
     "Reading the firmware versions failed: the keyboard was unplugged.\n"},
    {"LeaveUnansweredAfterTheCount",
     {},
     {.silentReport = 4},
     {"count"},
     0,
     "Touch count: 0\n",
     "Warning: taking leave of the keyboard failed: the keyboard did not answer in time.\n"},
    {"LeaveUnansweredAfterTheVersion",
     {},
     {.silentReport = 5},
     {"version"},
     0,
     kSimVersion,
     "Warning: taking leave of the keyboard failed: the keyboard did not answer in time.\n"},
};

class FaultyKeyboard : public CtlFixture, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyKeyboard, EndsWithTheTrueCause) {
    const FaultCase& c = GetParam();
    SimOptions options;
    if (c.latency.count() != 0) {
        options.latency = c.latency;
    }
    options.faults = c.faults;
    DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
    link.SetHandshakeFallback(options.handshakeText);
    KeyboardCommand command;
    std::string error;
    ASSERT_TRUE(ParseKeyboardCommand(c.words, false, command, error)) << error;
    EXPECT_EQ(RunKeyboardSession(link, "", command, m_out, m_err), c.status);
    EXPECT_EQ(m_out.str(), c.out);
    EXPECT_EQ(m_err.str(), c.err);
}

INSTANTIATE_TEST_SUITE_P(Cli, FaultyKeyboard, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LumoraCtl, UnansweredRenameBeforeAnAcceptedLayoutIsAWarningNamingTheName) {
    LayoutRequest request;
    request.name = "Ward 7";
    ASSERT_EQ(PrepareLayoutUpload(request, m_out, m_err), 0) << m_err.str();
    // Handshake, ready poll, version request, then the rename: its data report
    // reaches the keyboard, but the answer does not.
    SimOptions options;
    options.faults.silentReport = 6;
    DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
    link.SetHandshakeFallback(options.handshakeText);
    KeyboardCommand upload;
    upload.kind = KeyboardCommand::Kind::Layout;
    EXPECT_EQ(RunKeyboardSession(link, "", upload, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), "The keyboard accepted the layout image.\n");
    EXPECT_EQ(m_err.str(),
              "Warning: renaming the keyboard failed: the keyboard did not answer in time. The "
              "layout image carries the name \"Ward 7\" all the same.\n");
}

// Handshake (two reports), ready poll, then the version request goes unanswered.
TEST_F(LumoraCtl, VersionFailsWhenTheVersionRequestIsNotAnswered) {
    SimOptions options;
    options.faults.silentReport = 4;
    DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
    link.SetHandshakeFallback(options.handshakeText);
    KeyboardCommand version;
    version.kind = KeyboardCommand::Kind::Version;
    EXPECT_EQ(RunKeyboardSession(link, "", version, m_out, m_err), 1);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(),
              "Reading the firmware versions failed: the keyboard did not answer in time.\n");
}

// Opens, but never answers anything.
class SilentTransport : public HidTransport {
public:
    class Line : public HidConnection {
    public:
        IoResult Write(const Report&) override { return IoResult::Ok; }
        IoResult Read(Report&, std::chrono::milliseconds) override {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_interrupted; });
            return IoResult::Interrupted;
        }
        void Interrupt() override {
            std::lock_guard lock(m_mutex);
            m_interrupted = true;
            m_wake.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_wake;
        bool m_interrupted = false;
    };
    std::vector<HidInterfaceInfo> Enumerate() override {
        return {{"/dev/hidraw6", kKeyboardVendorId, kKeyboardProductId, kKeyboardVersion, true}};
    }
    std::unique_ptr<HidConnection> Open(const std::string&) override {
        return std::make_unique<Line>();
    }
};

TEST_F(LumoraCtl, SilentKeyboardIsNotBlamedForRefusingTheHandshakeText) {
    DeviceLink link(std::make_unique<SilentTransport>());
    link.SetHandshakeFallback("Test-Handshake");
    EXPECT_EQ(RunKeyboardSession(link, "", KeyboardCommand{}, m_out, m_err), 1);
    EXPECT_EQ(m_err.str(),
              "The keyboard did not answer the handshake. An interrupted update may still hold "
              "it; unplugging the keyboard and plugging it in again ends that.\n");
}

TEST_F(LumoraCtl, SecondHandshakeTriesAgainAfterAnUnansweredFirst) {
    // The keyboard takes the first handshake's data packet but its answer is lost.
    SimOptions options;
    options.faults.silentReport = 2;
    auto keyboard = std::make_shared<SimKeyboard>(options);
    DeviceLink link(MakeSimulatedTransport(keyboard));
    link.SetHandshakeFallback(options.handshakeText);
    KeyboardCommand count;
    EXPECT_EQ(RunKeyboardSession(link, "", count, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "Touch count: 0\n");
}

// Lists one keyboard that this user may not open.
class LockedTransport : public HidTransport {
public:
    std::vector<HidInterfaceInfo> Enumerate() override {
        return {{"/dev/hidraw5", kKeyboardVendorId, kKeyboardProductId, kKeyboardVersion, false}};
    }
    std::unique_ptr<HidConnection> Open(const std::string&) override { return nullptr; }
};

TEST_F(LumoraCtl, KeyboardThatMayNotBeOpenedIsNamedWithTheUdevRule) {
    LockedTransport transport;
    EXPECT_EQ(RunList(transport, m_out, m_err), 1);
    DeviceLink link(std::make_unique<LockedTransport>());
    EXPECT_EQ(RunKeyboardSession(link, "", KeyboardCommand{}, m_out, m_err), 1);
    EXPECT_EQ(m_out.str(), "");
    // The same sentence from both commands, each on one line.
    const std::string sentence = NoAccessMessage("/dev/hidraw5") + "\n";
    EXPECT_EQ(m_err.str(), sentence + sentence);
    EXPECT_NE(sentence.find(kUdevRuleName), std::string::npos);
}

TEST_F(LumoraCtl, LayoutListNamesTheTwelveLayoutsByPosition) {
    ASSERT_EQ(Run({"layout", "list"}), 0);
    const std::string out = m_out.str();
    EXPECT_EQ(std::ranges::count(out, '\n'), 12);
    EXPECT_TRUE(out.starts_with("0 Czech\n1 Danish\n2 France\n")) << out;
    EXPECT_TRUE(out.ends_with("11 USA\n")) << out;
}

TEST_F(LumoraCtl, DryRunWritesTheImageTheUploadSendsAndTouchesNoProgramFile) {
    const std::filesystem::path dryRun =
        m_folder.parent_path() / (m_folder.filename().string() + ".img");
    const std::vector<std::string> choice = {"layout", "upload", "--layout",
                                             "USA",    "--name", "Ward 7"};
    std::vector<std::string> args = choice;
    args.insert(args.end(), {"--dry-run", dryRun.string()});
    ASSERT_EQ(Run(args), 0) << m_err.str();
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    args = choice;
    args.insert(args.begin(), "--simulate");
    ASSERT_EQ(Run(args), 0) << m_err.str();
    std::ifstream sent(m_folder / "layout_config.bin", std::ios::binary);
    std::ifstream written(dryRun, std::ios::binary);
    const std::string sentBytes{std::istreambuf_iterator<char>(sent), {}};
    EXPECT_EQ(sentBytes.size(), 4096u);
    EXPECT_EQ(sentBytes, std::string(std::istreambuf_iterator<char>(written), {}));
    EXPECT_EQ(SettingsFile::App().GetInt("config", "comboSel", -1), 11);
    std::filesystem::remove(dryRun);
}

TEST_F(LumoraCtl, AssignmentsReachTheImageAsTheAssignmentWindowEncodesThem) {
    ASSERT_EQ(Run({"shortcut", "set", "7", "Ctrl+Alt+T"}), 0);
    ASSERT_EQ(Run({"text", "set", "2", "Hi!"}), 0);
    const std::filesystem::path image = m_folder / "dry-run.img";
    ASSERT_EQ(Run({"layout", "upload", "--assign", "F1=media:Mute", "--assign", "A=shortcut:7",
                   "--assign", "44=text:Hi!", "--dry-run", image.string()}),
              0)
        << m_err.str();
    EXPECT_FALSE(std::filesystem::exists(m_folder / "bt_info.bin"));
    std::ifstream file(image, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(bytes.size(), 4096u);
    // N, then the pairs {code, flags} in key-index order and the payloads after them.
    EXPECT_EQ(bytes[6], 3);
    EXPECT_EQ(bytes.substr(1184, 6 + 1 + 4 + 7), std::string("\x3A\xC1\x04\x04\x07\x07"
                                                             "\x12"
                                                             "\xE0\xE2\x17\xFF"
                                                             "\xE1\x0B\xFF\x0C\xE1\x1E\xFF"));
    ASSERT_EQ(Run({"--simulate", "layout", "upload", "--assign", "F1=media:Mute"}), 0);
    EXPECT_EQ(std::filesystem::file_size(m_folder / "bt_info.bin"), 1344u);
}

}  // namespace
}  // namespace lumora
