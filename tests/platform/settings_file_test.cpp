#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "temp_folder.h"

namespace lumora {
namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* kSample =
    "; comment line\n"
    "[Language]\n"
    "Value =  French  \n"
    "value=Chinese\n"
    "\n"
    "[config]\n"
    "comboSel=7\n"
    "count= 42abc\n"
    "none=abc\n"
    "negative=-12\n"
    "[LANGUAGE]\n"
    "other=1\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;  // GetString with default "dflt"
    int expectedInt;       // GetInt with default -7
};

class SettingsReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadTest, FollowsProfileSemantics) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    WriteText(settings.path(), kSample);
    const ReadCase& c = GetParam();
    EXPECT_EQ(settings.GetString(c.section, c.key, "dflt"), c.expected);
    EXPECT_EQ(settings.GetInt(c.section, c.key, -7), c.expectedInt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    ::testing::Values(ReadCase{"Language", "value", "French", 0},  // trimmed, first match
                      ReadCase{"language", "VALUE", "French", 0},  // case-insensitive
                      ReadCase{"Language", "other", "dflt", -7},   // first section only
                      ReadCase{"config", "comboSel", "7", 7},      // integer
                      ReadCase{"config", "count", "42abc", 42},    // leading number
                      ReadCase{"config", "none", "abc", 0},        // no digits
                      ReadCase{"config", "negative", "-12", -12},  // sign
                      ReadCase{"config", "missing", "dflt", -7},   // missing key
                      ReadCase{"nowhere", "value", "dflt", -7}));  // missing section

TEST(SettingsFileTest, MissingFileGivesDefaults) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "absent.ini");
    EXPECT_EQ(settings.GetString("Language", "value", "English"), "English");
    EXPECT_EQ(settings.GetInt("config", "comboSel", 3), 3);
}

TEST(SettingsFileTest, ReadsUtf16LittleEndianFile) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    const std::u16string text = u"[customStr]\r\ncustom0=Grüße 中文\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    WriteText(settings.path(), bytes);
    EXPECT_EQ(settings.GetString("customstr", "custom0", ""), "Grüße 中文");
}

TEST(SettingsFileTest, WritingKeepsEveryOtherLine) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    WriteText(settings.path(), kSample);

    ASSERT_TRUE(settings.WriteString("CONFIG", "combosel", "11"));       // replace in place
    ASSERT_TRUE(settings.WriteString("Language", "added", "yes"));       // new key, old section
    ASSERT_TRUE(settings.WriteString("shortcutStr", "shortcut0", "a"));  // new section

    EXPECT_EQ(ReadText(settings.path()),
              "; comment line\n"
              "[Language]\n"
              "Value =  French  \n"
              "value=Chinese\n"
              "added=yes\n"
              "\n"
              "[config]\n"
              "combosel=11\n"
              "count= 42abc\n"
              "none=abc\n"
              "negative=-12\n"
              "[LANGUAGE]\n"
              "other=1\n"
              "[shortcutStr]\n"
              "shortcut0=a\n");
}

TEST(SettingsFileTest, WritingCreatesFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    ASSERT_TRUE(settings.WriteString("config", "comboSel", "5"));
    EXPECT_EQ(settings.GetInt("config", "comboSel", 0), 5);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SettingsFileTest, FileThatCannotBeReadIsNotReplaced) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    std::filesystem::create_directory(settings.path());
    EXPECT_FALSE(settings.WriteString("config", "comboSel", "5"));
    EXPECT_TRUE(std::filesystem::is_directory(settings.path()));
}

TEST(SettingsFileTest, WriteIntoMissingFolderFails) {
    TempFolder folder;
    // A folder that does not exist: the temporary file cannot be created.
    SettingsFile settings(folder.path() / "missing" / "app.ini");
    EXPECT_FALSE(settings.WriteString("config", "comboSel", "5"));
}

}  // namespace
}  // namespace lumora
