// Profiles end to end through lumoractl against the built-in simulated keyboard:
// export, apply into another program folder, and refusals before anything is sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/lumoractl.h"
#include "device/keyboard_identity.h"
#include "platform/program_folder.h"
#include "profiles/profile.h"

namespace lumora {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class ProfileCommands : public testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("lumora-profile-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root / "a");
        std::filesystem::create_directories(m_root / "b");
        UseFolder("a");
    }
    void TearDown() override {
        SetProgramFolderOverride({});
        std::filesystem::remove_all(m_root);
    }
    void UseFolder(const char* name) { SetProgramFolderOverride(m_root / name); }
    int Run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return RunLumoraCtl(args, m_out, m_err);
    }
    // A configuration with one assignment of each kind, uploaded as the dialog would.
    void Configure() {
        ASSERT_EQ(Run({"shortcut", "set", "7", "Ctrl+Alt+T"}), 0);
        ASSERT_EQ(Run({"text", "set", "2", "Hi!"}), 0);
        ASSERT_EQ(
            Run({"--simulate", "layout", "upload", "--layout", "UK", "--name", "Ward 7", "--assign",
                 "F1=media:Mute", "--assign", "A=shortcut:7", "--assign", "44=text:Hi!"}),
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
    ASSERT_EQ(Run({"profile", "export", File("first.json").string(), "--sleep", "60000"}), 0);
    UseFolder("b");
    ASSERT_EQ(Run({"--simulate", "profile", "apply", File("first.json").string()}), 0)
        << m_err.str();
    EXPECT_EQ(m_out.str(), "The keyboard accepted the layout image.\n");
    ASSERT_EQ(Run({"profile", "export", File("second.json").string(), "--sleep", "60000"}), 0);
    EXPECT_EQ(ReadAll(File("second.json")), ReadAll(File("first.json")));
    EXPECT_EQ(ReadAll(m_root / "b" / "layout_config.bin"),
              ReadAll(m_root / "a" / "layout_config.bin"));
}

TEST_F(ProfileCommands, ShowExplainsTheProfile) {
    Configure();
    ASSERT_EQ(Run({"profile", "export", File("p.json").string()}), 0);
    ASSERT_EQ(Run({"profile", "show", File("p.json").string()}), 0);
    const std::string out = m_out.str();
    for (const char* line : {"Layout: UK\n", "Device name: \"Ward 7\"\n",
                             "Sleep time: not set (each keyboard keeps its own)\n",
                             "  key 1 \"F1\": media function \"Mute\" (1 bytes)\n",
                             "  key 42 \"A\": key combination \"Ctrl+Alt+T\" (4 bytes)\n",
                             "  key 44 \"D\": typed text \"Hi!\" (7 bytes)\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    }
}

// A profile as another program or a person might write it, with a valid checksum.
Profile HandMade() {
    Profile profile;
    profile.vendorId = kKeyboardVendorId;
    profile.productId = kKeyboardProductId;
    profile.layout = "USA";
    return profile;
}

struct Refusal {
    const char* name;
    std::string json;
    const char* reason;
};

std::vector<Refusal> Refusals() {
    std::string exported = ProfileJson(HandMade());
    std::string changed = exported;
    changed.replace(changed.find("\"USA\""), 5, "\"UK\" ");
    std::string newer = exported;
    newer.replace(newer.find("\"format\": 1"), 11, "\"format\": 2");
    Profile otherModel = HandMade();
    otherModel.productId = 0x1051;
    Profile disabledKey = HandMade();
    disabledKey.keys.push_back({72, "Fn", AssignMedia, 7, "Mute", "", {0x12}});
    Profile accent = HandMade();
    accent.keys.push_back({1, "F1", AssignCustomText, 0, "", "a\xC3\xA9", {0x04}});
    Profile tooLong = HandMade();
    for (int key = 0; key < 40; ++key) {
        tooLong.keys.push_back({key, "", AssignCustomText, 0, "", std::string(63, 'a'),
                                std::vector<std::uint8_t>(63, 0x04)});
    }
    return {
        {"ChangedAfterExport", changed, "checksum does not match"},
        {"NewerFormat", newer, "format version 2"},
        {"NotJson", "layout=USA", "not a profile"},
        {"OtherModel", ProfileJson(otherModel), "another keyboard model"},
        {"DisabledKey", ProfileJson(disabledKey), "Key 72 (Fn): this key cannot carry"},
        {"CharacterThatCannotBeTyped", ProfileJson(accent), "Error character, position:2"},
        {"MoreThan2048Bytes", ProfileJson(tooLong), "Too much characters exist"},
    };
}

class ProfileRefusals : public ProfileCommands, public testing::WithParamInterface<Refusal> {};

TEST_P(ProfileRefusals, AreRefusedBeforeAnythingIsSentOrWritten) {
    const Refusal& refusal = GetParam();
    std::ofstream(File("p.json"), std::ios::binary) << refusal.json;
    EXPECT_EQ(Run({"--simulate", "--trace=" + File("trace").string(), "profile", "apply",
                   File("p.json").string()}),
              2);
    EXPECT_NE(m_err.str().find(refusal.reason), std::string::npos) << m_err.str();
    EXPECT_NE(m_err.str().find("Nothing was sent."), std::string::npos) << m_err.str();
    EXPECT_FALSE(std::filesystem::exists(File("trace")));
    EXPECT_TRUE(std::filesystem::is_empty(m_root / "a"));
}

INSTANTIATE_TEST_SUITE_P(Cli, ProfileRefusals, testing::ValuesIn(Refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
