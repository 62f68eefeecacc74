#include <gtest/gtest.h>

#include <string_view>

#include "resources/catalogue.h"
#include "resources/catalogue_texts.h"

namespace lumora {
namespace {

constexpr Language kLanguages[] = {Language::English, Language::French, Language::Chinese};

TEST(Catalogue, EveryProgramNumberHasATextInEveryLanguage) {
    std::vector<int> numbers = {299, 300};
    for (int n = 332; n <= 349; ++n) {
        numbers.push_back(n);
    }
    for (int n = 373; n <= 435; ++n) {
        numbers.push_back(n);
    }
    for (int n : {500, 501, 503, 520, 521}) {  // set-up problems
        numbers.push_back(n);
    }
    numbers.insert(numbers.end(), {550, 551});  // versions that cannot be read
    numbers.insert(numbers.end(), {570, 571});  // no keyboard, or one never ready
    for (int number : numbers) {
        for (Language language : kLanguages) {
            EXPECT_FALSE(CatalogueText(number, language).empty())
                << number << " in language " << static_cast<int>(language);
        }
    }
}

TEST(Catalogue, UnknownNumbersGiveEmptyText) {
    for (int number : {-1, 0, 298, 301, 331, 350, 372, 436, 65535}) {
        for (Language language : kLanguages) {
            EXPECT_TRUE(CatalogueText(number, language).empty()) << number;
        }
    }
}

TEST(Catalogue, SpotChecks) {
    struct Row {
        int number;
        Language language;
        std::string_view text;
    };
    const Row rows[] = {
        {299, Language::English, "Lumora Keyboard V4.6.5"},
        {299, Language::French, "Configurateur clavier Z71 V4.6.5"},
        {299, Language::Chinese, "Lumora医用键盘 V4.6.5"},
        {422, Language::French, "N\u2019ont pas choisi de ligne"},  // typographic apostrophe
        {376, Language::English, "File:\n<%s>"},                    // a real line break
        {397, Language::French, "Fermeture dans 3 sec"},
        {393, Language::French, "Mise à jour terminée à 100%%, fermeture dans 3 sec"},
        {397, Language::Chinese, "100%% 更新完成, 3s 后退出"},
        {393, Language::Chinese, "100%% 更新完成，3s 后退出"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CatalogueText(row.number, row.language), row.text) << row.number;
    }
    EXPECT_EQ(CatalogueText(393, Language::English), CatalogueText(397, Language::English));
}

TEST(Catalogue, LoadStringFollowsTheCurrentLanguage) {
    SetCurrentLanguage(Language::Chinese);
    EXPECT_EQ(LoadString(300), QStringLiteral("中文"));
    SetCurrentLanguage(Language::French);
    EXPECT_EQ(LoadString(422), QStringLiteral("N\u2019ont pas choisi de ligne"));
    EXPECT_TRUE(LoadString(1).isEmpty());
    SetCurrentLanguage(Language::English);
    EXPECT_EQ(LoadString(300), QStringLiteral("English"));
}

}  // namespace
}  // namespace lumora
