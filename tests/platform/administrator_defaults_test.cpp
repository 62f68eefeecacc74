// app.ini over the administrator's defaults, and where the program tells that
// it keeps its files.
#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "platform/program_folder_report.h"
#include "platform/settings_file.h"
#include "temp_folder.h"
#include "text_files.h"

namespace lumora {
namespace {

// The user's folder and two administrator folders, as $XDG_CONFIG_DIRS names them.
class AdministratorDefaults : public testing::Test {
protected:
    void SetUp() override {
        SetProgramFolderOverride(m_user.path(), {m_first.path(), m_second.path()});
        WriteText(m_first.path() / "lumora" / "app.ini", "[device]\nhandshake=FirstAdminText\n");
        WriteText(m_second.path() / "lumora" / "app.ini",
                  "[device]\nhandshake=SecondAdminTxt\n[config]\ncomboSel=4\n");
    }
    void TearDown() override { SetProgramFolderOverride({}); }

    TempFolder m_user;
    TempFolder m_first;
    TempFolder m_second;
};

TEST_F(AdministratorDefaults, StandInForKeysTheUsersFileLacks) {
    const std::filesystem::path userFile = m_user.path() / "app.ini";
    const std::filesystem::path firstFile = m_first.path() / "lumora" / "app.ini";
    const std::filesystem::path secondFile = m_second.path() / "lumora" / "app.ini";
    struct Row {
        const char* userText;
        const char* section;
        const char* key;
        const char* value;
        std::filesystem::path source;
    };
    const Row rows[] = {
        {"", "device", "handshake", "FirstAdminText", firstFile},
        {"", "config", "comboSel", "4", secondFile},
        {"[device]\nhandshake=UsersOwnText12\n", "device", "handshake", "UsersOwnText12", userFile},
        {"", "Language", "value", "none", userFile},
    };
    for (const Row& row : rows) {
        WriteText(userFile, row.userText);
        const SettingsFile settings = SettingsFile::App();
        EXPECT_EQ(settings.GetString(row.section, row.key, "none"), row.value) << row.key;
        EXPECT_EQ(settings.SourceOf(row.section, row.key), row.source) << row.key;
    }
    EXPECT_EQ(SettingsFile::App().GetInt("config", "comboSel", -1), 4);
}

TEST_F(AdministratorDefaults, SeveralKeysAtOnceEachComeFromTheFirstFileThatHasIt) {
    WriteText(m_user.path() / "app.ini", "[device]\nname=Ward 3\n");
    const SettingsValue keys[] = {
        {"handshake", "none"}, {"name", "none"}, {"comboSel", "none"}, {"serial", "none"}};
    EXPECT_EQ(SettingsFile::App().GetStrings("device", keys),
              (std::vector<std::string>{"FirstAdminText", "Ward 3", "none", "none"}));
}

TEST_F(AdministratorDefaults, AreNeverWrittenNorCopied) {
    const std::string adminText = ReadText(m_first.path() / "lumora" / "app.ini");
    ASSERT_TRUE(SettingsFile::App().WriteString("Language", "value", "French"));
    EXPECT_EQ(ReadText(m_user.path() / "app.ini"), "[Language]\nvalue=French\n");
    EXPECT_EQ(ReadText(m_first.path() / "lumora" / "app.ini"), adminText);
}

TEST_F(AdministratorDefaults, WhereNamesTheFolderAndTheFilesInPlace) {
    std::filesystem::remove(m_second.path() / "lumora" / "app.ini");
    const std::string expected = m_user.path().string() + "\nThis folder was set for this run.\n" +
                                 "Administrator defaults for keys that app.ini lacks: " +
                                 (m_first.path() / "lumora" / "app.ini").string() + ".\n";
    EXPECT_EQ(ProgramFolderReport(), expected);
    std::filesystem::remove(m_first.path() / "lumora" / "app.ini");
    EXPECT_NE(ProgramFolderReport().find("Administrator defaults: none (looked for " +
                                         (m_first.path() / "lumora" / "app.ini").string() + ", "),
              std::string::npos);
}

}  // namespace
}  // namespace lumora
