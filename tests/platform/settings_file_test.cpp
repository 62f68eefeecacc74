#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text_conversion.h"
#include "temp_folder.h"
#include "text_files.h"

namespace lumora {
namespace {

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
    "[quoted]\n"
    "double = \"French\" \n"
    "single='42'\n"
    "inner=a \"b\"\n"
    "lone=\"\n"
    "[LANGUAGE]\n"
    "other=1\n"
    "\n"
    "\n";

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
                      ReadCase{"quoted", "double", "French", 0},   // quotes dropped
                      ReadCase{"quoted", "single", "42", 42},      // single quotes too
                      ReadCase{"quoted", "inner", "a \"b\"", 0},   // only enclosing ones
                      ReadCase{"quoted", "lone", "\"", 0},         // one is no pair
                      ReadCase{"config", "missing", "dflt", -7},   // missing key
                      ReadCase{"nowhere", "value", "dflt", -7}));  // missing section

TEST(SettingsFileTest, MissingFileGivesDefaults) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "absent.ini");
    EXPECT_EQ(settings.GetString("Language", "value", "English"), "English");
    EXPECT_EQ(settings.GetInt("config", "comboSel", 3), 3);
}

// UTF-8 and UTF-16 files, with or without their byte-order mark, are read and
// written back in their own form.
TEST(SettingsFileTest, WritesEachEncodingBackInItsOwnForm) {
    const std::string before =
        "[customStr]\r\ncustom0=Gr\xC3\xBC\xC3\x9F"
        "e \xE4\xB8\xAD\r\n";
    const std::string after = before + "[config]\r\ncomboSel=5\r\n";
    struct Encoding {
        const char* name;
        std::function<std::string(const std::string&)> encode;
    };
    const auto utf16 = [](std::string_view mark, ByteOrder order) {
        return
            [=](const std::string& text) { return std::string(mark) + Utf8ToUtf16(text, order); };
    };
    const Encoding encodings[] = {
        {"UTF-8 with mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
        {"UTF-16LE with mark", utf16("\xFF\xFE", ByteOrder::Little)},
        {"UTF-16BE with mark", utf16("\xFE\xFF", ByteOrder::Big)},
        {"UTF-16LE", utf16("", ByteOrder::Little)},
        {"UTF-16BE", utf16("", ByteOrder::Big)},
    };
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        TempFolder folder;
        SettingsFile settings(folder.path() / "app.ini");
        WriteText(settings.path(), encoding.encode(before));
        EXPECT_EQ(settings.GetString("customstr", "custom0", ""),
                  "Gr\xC3\xBC\xC3\x9F"
                  "e \xE4\xB8\xAD");
        ASSERT_TRUE(settings.WriteString("config", "comboSel", "5"));
        EXPECT_EQ(ReadText(settings.path()), encoding.encode(after));
    }
}

TEST(SettingsFileTest, BrokenUtf16IsNotRewritten) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    // A lone high surrogate would come back as U+FFFD.
    const std::string bytes =
        "\xFF\xFE" + Utf8ToUtf16("[a]\nb=", ByteOrder::Little) + std::string("\x00\xD8", 2);
    WriteText(settings.path(), bytes);
    EXPECT_FALSE(settings.WriteString("config", "comboSel", "5"));
    EXPECT_EQ(ReadText(settings.path()), bytes);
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
              "[quoted]\n"
              "double = \"French\" \n"
              "single='42'\n"
              "inner=a \"b\"\n"
              "lone=\"\n"
              "[LANGUAGE]\n"
              "other=1\n"
              "[shortcutStr]\n"
              "shortcut0=a\n"
              "\n"
              "\n");
}

// Several keys of a section at once: set where they are, added where they are
// missing, every other line kept.
TEST(SettingsFileTest, WritingSeveralKeysKeepsEveryOtherLine) {
    TempFolder folder;
    SettingsFile settings(folder.path() / "app.ini");
    WriteText(settings.path(), "[customStr]\ncustom1=old\n\n[config]\ncomboSel=7\n");
    const SettingsValue values[] = {{"custom0", "first"}, {"custom1", "new"}, {"custom2", ""}};
    ASSERT_TRUE(settings.WriteStrings("customStr", values));
    EXPECT_EQ(ReadText(settings.path()),
              "[customStr]\ncustom1=new\ncustom0=first\ncustom2=\n\n[config]\ncomboSel=7\n");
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
