// Profiles end to end through lumoractl against the built-in simulated keyboard:
// export, apply into another program folder, and refusals before anything is sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/lumoractl.h"
#include "device/keyboard_identity.h"
#include "platform/program_folder.h"
#include "profiles/profile.h"

namespace lumora {
namespace {

// The file is read in binary, so comparisons are exact to the byte.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class ProfileCommands : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests out of each other's
        // folders. Folders a and b serve as two independent program folders.
        m_root = std::filesystem::temp_directory_path() /
                 ("lumora-profile-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root / "a");
        std::filesystem::create_directories(m_root / "b");
        UseFolder("a");
    }
    void TearDown() override {
        // The override is cleared before the folders it points at are removed.
        SetProgramFolderOverride({});
        std::filesystem::remove_all(m_root);
    }
    void UseFolder(const char* name) { SetProgramFolderOverride(m_root / name); }
    // Both streams are emptied first, so each assertion sees only this call's output.
    int Run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return RunLumoraCtl(args, m_out, m_err);
    }
    // A configuration with one assignment of each kind, uploaded as the dialog would:
    // a text that a row holds, one that none holds, and a key assigned then cleared.
    void Configure() {
        // Shortcut row 7 and text row 2 are stored in the program folder first; the upload then
        // refers to them by row or by text. F4 is assigned and then cleared, so four keys remain
        // ("Assigned keys: 4" in ShowExplainsTheProfile). Key 44 is named by number rather than by
        // legend.
        ASSERT_EQ(Run({"shortcut", "set", "7", "Ctrl+Alt+T"}), 0);
        ASSERT_EQ(Run({"text", "set", "2", "Hi!"}), 0);
        ASSERT_EQ(
            Run({"--simulate", "layout", "upload", "--layout", "UK", "--name", "Ward 7", "--assign",
                 "F1=media:Mute", "--assign", "A=shortcut:7", "--assign", "44=text:Hi!", "--assign",
                 "F3=text:abc", "--assign", "F4=media:Play", "--assign", "F4=clear"}),
            0)
            << m_err.str();
    }
    std::filesystem::path File(const char* name) const { return m_root / name; }

    std::filesystem::path m_root;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(ProfileCommands, ApplyGivesAnotherProgramFolderTheSameConfiguration) {
    Configure();
    // The same --sleep is given to both exports, so the two files can match byte for byte.
    ASSERT_EQ(Run({"profile", "export", File("first.json").string(), "--sleep", "60000"}), 0);
    // From here on, lumoractl works in the empty folder b.
    UseFolder("b");
    ASSERT_EQ(Run({"--simulate", "profile", "apply", File("first.json").string()}), 0)
        << m_err.str();
    EXPECT_EQ(m_out.str(), "The keyboard accepted the layout image.\n");
    ASSERT_EQ(Run({"profile", "export", File("second.json").string(), "--sleep", "60000"}), 0);
    // The profile files and the stored layout images must both be identical to the byte.
    EXPECT_EQ(ReadAll(File("second.json")), ReadAll(File("first.json")));
    EXPECT_EQ(ReadAll(m_root / "b" / "layout_config.bin"),
              ReadAll(m_root / "a" / "layout_config.bin"));
}

// A profile that an earlier version exported (with --sleep 108000000) gives the
// same configuration, which exports to the same file.
TEST_F(ProfileCommands, EarlierExportStillApplies) {
    // LUMORA_PROFILE_DATA is defined by the build and points at the checked-in test data.
    const std::filesystem::path earlier =
        std::filesystem::path(LUMORA_PROFILE_DATA) / "profile_exported.json";
    ASSERT_EQ(Run({"--simulate", "profile", "apply", earlier.string()}), 0) << m_err.str();
    ASSERT_EQ(Run({"profile", "export", File("again.json").string(), "--sleep", "108000000"}), 0)
        << m_err.str();
    // Applying the file and exporting again with the same sleep time must reproduce the earlier
    // file exactly.
    EXPECT_EQ(ReadAll(File("again.json")), ReadAll(earlier));
}

TEST_F(ProfileCommands, ShowExplainsTheProfile) {
    Configure();
    // No --sleep is given here, so show reports the sleep time as not set.
    ASSERT_EQ(Run({"profile", "export", File("p.json").string()}), 0);
    ASSERT_EQ(Run({"profile", "show", File("p.json").string()}), 0);
    const std::string out = m_out.str();
    for (const char* line :
         {"Layout: UK\n", "Device name: \"Ward 7\"\n",
          "Sleep time: not set (each keyboard keeps its own)\n",
          "  key 1 \"F1\": media function \"Mute\" (1 bytes)\n",
          "  key 42 \"A\": key combination \"Ctrl+Alt+T\" (4 bytes)\n",
          "  key 44 \"D\": typed text \"Hi!\" (7 bytes)\n",
          "  key 3 \"F3\": typed text \"abc\" (3 bytes)\n", "Assigned keys: 4\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    }
}

// A profile as another program or a person might write it, with a valid checksum.
Profile HandMade() {
    // Only the keyboard's vendor and product ids and the layout are set. ProfileJson writes the
    // checksum, so each refusal built from this fails for its own reason alone.
    Profile profile;
    profile.vendorId = kKeyboardVendorId;
    profile.productId = kKeyboardProductId;
    profile.layout = "USA";
    return profile;
}

// `name` becomes the test name's suffix, and `json` is written to p.json. `reason` must appear in
// the error, and `options` is appended after the file path.
struct Refusal {
    const char* name;
    std::string json;
    const char* reason;
    std::vector<std::string> options = {};  // after the file
};

// Each With… helper changes one field of HandMade and serialises the result.
std::string WithSleepTime(std::uint32_t milliseconds) {
    Profile profile = HandMade();
    profile.sleepTime = milliseconds;
    return ProfileJson(profile);
}

std::string WithKey(const ProfileKey& key) {
    Profile profile = HandMade();
    profile.keys.push_back(key);
    return ProfileJson(profile);
}

std::string WithDeviceName(const std::string& name) {
    Profile profile = HandMade();
    profile.deviceName = name;
    return ProfileJson(profile);
}

// The error must quote only the first 80 characters of a long input, followed by the marker and
// closing quote in kQuotedLongInput.
const std::string kLongInput(100000, 'x');
const std::string kQuotedLongInput = std::string(80, 'x') + "\xE2\x80\xA6'";

std::vector<Refusal> Refusals() {
    std::string exported = ProfileJson(HandMade());
    std::string changed = exported;
    // "USA" with its quotes is 5 characters, and "UK" plus a space is also 5. The JSON keeps its
    // shape, so only the checksum can catch the change.
    changed.replace(changed.find("\"USA\""), 5, "\"UK\" ");
    std::string newer = exported;
    // "\"format\": 1" is 11 characters long and is swapped for the same text with 2.
    newer.replace(newer.find("\"format\": 1"), 11, "\"format\": 2");
    Profile otherModel = HandMade();
    otherModel.productId = 0x1051;
    Profile disabledKey = HandMade();
    disabledKey.keys.push_back({72, "Fn", AssignMedia, 7, "Mute", "", {0x12}});
    Profile accent = HandMade();
    accent.keys.push_back({1, "F1", AssignCustomText, 0, "", "a\xC3\xA9", {0x04}});
    Profile tooLong = HandMade();
    // Forty keys of 63 bytes each make 2520 bytes, which is more than the 2048 the case name
    // allows.
    for (int key = 0; key < 40; ++key) {
        tooLong.keys.push_back({key, "", AssignCustomText, 0, "", std::string(63, 'a'),
                                std::vector<std::uint8_t>(63, 0x04)});
    }
    // The sleep cases probe each edge of the 30001–108000000 ms range: 0, 30000 just below it,
    // 108000001 just above it, and the largest uint32. Shortcut and text rows run from 0 to 49 and
    // media rows from 0 to 15. NameOptionOf17Bytes has a two-byte prefix and 15 n's, giving 17
    // bytes in fewer characters.
    return {
        {"ChangedAfterExport", changed, "checksum does not match"},
        {"NewerFormat", newer, "format version 2"},
        {"NotJson", "layout=USA", "not a profile"},
        {"OtherModel", ProfileJson(otherModel), "another keyboard model"},
        {"DisabledKey", ProfileJson(disabledKey), "Key 72 (Fn): this key cannot carry"},
        {"CharacterThatCannotBeTyped", ProfileJson(accent), "Error character, position:2"},
        {"MoreThan2048Bytes", ProfileJson(tooLong), "Too much characters exist"},
        {"SleepTimeZero", WithSleepTime(0), "sleep time is 0 ms. The sleep time must be 30001"},
        {"SleepTime30000", WithSleepTime(30000), "30001 to 108000000 ms"},
        {"SleepTimeAboveTheRange", WithSleepTime(108000001), "30001 to 108000000 ms"},
        {"SleepTimeLargest", WithSleepTime(4294967295), "30001 to 108000000 ms"},
        {"ShortcutRow1000", WithKey({3, "F3", AssignShortcut, 1000, "", "", {0x04}}),
         "Key 3 (F3): row 1000 is not one of the rows 0 to 49"},
        {"TextRow50", WithKey({3, "F3", AssignCustomText, 50, "", "a", {0x04}}),
         "Key 3 (F3): row 50 is not one of the rows 0 to 49"},
        {"NegativeTextRow", WithKey({3, "F3", AssignCustomText, -1, "", "a", {0x04}}),
         "Key 3 (F3): row -1 is not"},
        {"MediaRow16", WithKey({3, "F3", AssignMedia, 16, "Mute", "", {0x12}}),
         "rows 0 to 15 of its page"},
        {"MediaBytesOfAnother", WithKey({3, "F3", AssignMedia, 7, "Mute", "", {0x10}}),
         "Key 3 (F3): its bytes are not the code of the media function 'Mute'."},
        {"TextBytesOfAnother", WithKey({3, "F3", AssignCustomText, 0, "", "a", {0x05}}),
         "Key 3 (F3): its bytes are not the key strokes of its text."},
        {"NameWithLineBreak", WithDeviceName("AB\nCD"),
         "device name: Character 3 of the name is not printable"},
        {"NameWithControlCharacter", WithDeviceName("A\x01"), "Character 2 of the name"},
        {"NameWithNul", WithDeviceName(std::string("AB\0CD", 5)), "Character 3 of the name"},
        {"NameOf17Bytes", WithDeviceName(std::string(17, 'n')), "1 to 16 characters"},
        {"NameOptionWithLineBreak",
         ProfileJson(HandMade()),
         "--name: Character 3",
         {"--name", "AB\nCD"}},
        {"NameOptionOf17Bytes",
         ProfileJson(HandMade()),
         "--name: The name takes 17 bytes",
         {"--name", "\xC3\xA9" + std::string(15, 'n')}},
        {"LongLayout",
         [] {
             // A 100000-character layout must be cut to 80 characters in the message.
             Profile profile = HandMade();
             profile.layout = kLongInput;
             return ProfileJson(profile);
         }(),
         kQuotedLongInput.c_str()},
        {"LongMediaName", WithKey({3, "F3", AssignMedia, 7, kLongInput, "", {0x12}}),
         kQuotedLongInput.c_str()},
        {"LongLegend", WithKey({72, kLongInput, AssignMedia, 7, "Mute", "", {0x12}}),
         "cannot carry an assignment"},
    };
}

// This combines the two-folder fixture with a Refusal parameter per instantiated test.
class ProfileRefusals : public ProfileCommands, public testing::WithParamInterface<Refusal> {};

TEST_P(ProfileRefusals, AreRefusedBeforeAnythingIsSentOrWritten) {
    const Refusal& refusal = GetParam();
    std::ofstream(File("p.json"), std::ios::binary) << refusal.json;
    // A trace file would appear if anything reached the keyboard, so its absence shows that
    // nothing was sent.
    std::vector<std::string> args = {"--simulate", "--trace=" + File("trace").string(), "profile",
                                     "apply", File("p.json").string()};
    args.insert(args.end(), refusal.options.begin(), refusal.options.end());
    // Status 2 is the refusal, as opposed to 0 for success.
    EXPECT_EQ(Run(args), 2);
    const std::string err = m_err.str();
    EXPECT_NE(err.find(refusal.reason), std::string::npos) << err.substr(0, 400);
    EXPECT_TRUE(err.ends_with(". Nothing was sent.\n")) << err.substr(0, 400);
    // A reason after a key's label, one line, and no input quoted at length.
    EXPECT_EQ(err.find(":  "), std::string::npos) << err;
    // The whole refusal must fit on one line, ending in the newline.
    EXPECT_EQ(std::ranges::count(err, '\n'), 1) << err.substr(0, 400);
    EXPECT_LT(err.size(), 400u);
    EXPECT_FALSE(std::filesystem::exists(File("trace")));
    // Folder a stays empty, so nothing was saved to the program folder either.
    EXPECT_TRUE(std::filesystem::is_empty(m_root / "a"));
}

// Each parameter's name becomes the test name, for example Cli/ProfileRefusals.SleepTime30000.
INSTANTIATE_TEST_SUITE_P(Cli, ProfileRefusals, testing::ValuesIn(Refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

// A typed text that a profile leaves out is taken from its key strokes.
TEST_F(ProfileCommands, TypedTextLeftOutIsTakenFromItsBytes) {
    // The profile leaves the text empty but gives four key-stroke bytes. Show must report them as
    // the text "aB", with 4 bytes.
    std::ofstream(File("p.json"), std::ios::binary)
        << WithKey({3, "F3", AssignCustomText, 0, "", "", {0x04, 0xE1, 0x05, 0xFF}});
    ASSERT_EQ(Run({"--simulate", "profile", "apply", File("p.json").string()}), 0) << m_err.str();
    ASSERT_EQ(Run({"profile", "export", File("e.json").string()}), 0);
    ASSERT_EQ(Run({"profile", "show", File("e.json").string()}), 0);
    EXPECT_NE(m_out.str().find("  key 3 \"F3\": typed text \"aB\" (4 bytes)\n"), std::string::npos)
        << m_out.str();
}

// --force lets a sleep time outside the dialog's range through, as for sleep set.
TEST_F(ProfileCommands, ForcedSleepTimeOutsideTheRangeIsSentAndReadBack) {
    // These are the same out-of-range values as the sleep refusals. With --force the apply
    // succeeds. Export then refuses with status 2 unless --force is given again.
    for (const std::uint32_t milliseconds : {0u, 30000u, 108000001u, 4294967295u}) {
        SCOPED_TRACE(milliseconds);
        std::ofstream(File("p.json"), std::ios::binary) << WithSleepTime(milliseconds);
        EXPECT_EQ(Run({"--force", "--simulate", "profile", "apply", File("p.json").string()}), 0)
            << m_err.str();
        EXPECT_EQ(Run({"profile", "export", File("e.json").string(), "--sleep",
                       std::to_string(milliseconds)}),
                  2);
        EXPECT_NE(m_err.str().find("Nothing was written."), std::string::npos) << m_err.str();
        EXPECT_EQ(Run({"--force", "profile", "export", File("e.json").string(), "--sleep",
                       std::to_string(milliseconds)}),
                  0)
            << m_err.str();
    }
}

}  // namespace
}  // namespace lumora
