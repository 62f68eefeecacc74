/*
 * Table tests of the language choice: ChooseLanguage takes a setting and a system locale, and
 * StartupLanguage reads the setting from app.ini in an overridden program folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/language_choice.h"
#include "platform/program_folder.h"

namespace lumora {
namespace {

TEST(LanguageChoice, Table) {
    struct Row {
        const char* setting;
        const char* system;
        Language expected;
    };
    // Per these rows, a setting that is not exact falls back to the locale's prefix: zh gives
    // Chinese, fr gives French, and anything else gives English, an empty locale included; a
    // trailing space in the setting is not trimmed.
    const Row rows[] = {
        // An exact value wins over the system.
        {"Chinese", "fr-FR", Language::Chinese},
        {"English", "zh-CN", Language::English},
        {"French", "zh-TW", Language::French},
        // Anything else, letter case included, leaves it to the system.
        {"french", "en-US", Language::English},
        {"FRENCH", "zh-CN", Language::Chinese},
        {"chinese", "fr-CA", Language::French},
        {"Deutsch", "fr", Language::French},
        {"", "zh-Hans-CN", Language::Chinese},
        {"Chinese ", "de-DE", Language::English},
        {"English", "", Language::English},
        {"x", "", Language::English},
    };
    // The setting and locale are streamed on failure so the failing row can be told apart.
    for (const Row& row : rows) {
        EXPECT_EQ(ChooseLanguage(row.setting, row.system), row.expected)
            << '"' << row.setting << "\" on " << row.system;
    }
}

// The setting comes from app.ini in the program folder; without the file,
// section or key it is "English" whatever the system speaks.
TEST(LanguageChoice, StartupLanguageReadsTheProgramFoldersAppIni) {
    struct Row {
        std::optional<std::string> appIni;
        Language expected;
    };
    // Section and key names match whatever their letter case, and spaces around the value are
    // dropped, unlike in ChooseLanguage.
    const Row rows[] = {
        {std::nullopt, Language::English},
        {"[Other]\nvalue=French\n", Language::English},
        {"[Language]\nother=French\n", Language::English},
        {"[language]\nVALUE = French \n", Language::French},
        {"[Language]\nvalue=Chinese\n", Language::Chinese},
    };
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("lumora_language_test_" + std::to_string(getpid()));
    for (const Row& row : rows) {
        // Emptied before each row so that an app.ini from the row before cannot reach a row that
        // expects no file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (row.appIni) {
            std::ofstream(folder / "app.ini") << *row.appIni;
        }
        SetProgramFolderOverride(folder);
        EXPECT_EQ(StartupLanguage(), row.expected) << row.appIni.value_or("(no file)");
    }
    // Cleared so that later code no longer reads the temporary folder.
    SetProgramFolderOverride({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lumora
