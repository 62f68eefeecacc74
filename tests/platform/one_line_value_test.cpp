#include "platform/one_line_value.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// What is refused is what is flattened, so a flattened value always passes.
TEST(OneLineValueTest, ControlCharactersAreRefusedOrBecomeSpaces) {
    struct Case {
        const char* text;
        bool oneLine;
        const char* flattened;
    };
    const Case cases[] = {
        {"Ctrl+A", true, "Ctrl+A"},
        {"Imprécran Syst", true, "Imprécran Syst"},  // the bytes of é are no control characters
        {"[Impr\nSyst]", false, "[Impr Syst]"},
        {"a\r\nb", false, "a  b"},
        {"tab\there", false, "tab here"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOneLine(c.text), c.oneLine) << c.text;
        EXPECT_EQ(FlattenToOneLine(c.text), c.flattened) << c.text;
        EXPECT_TRUE(IsOneLine(FlattenToOneLine(c.text))) << c.text;
    }
}

// A quote counts characters, not bytes, and never splits one.
TEST(OneLineValueTest, InputExcerptIsOneLineOfAtMostEightyCharacters) {
    const std::string e = "\xC3\xA9";  // é
    std::string eighty;
    std::string eightyOne;
    for (int i = 0; i < 80; ++i) {
        eighty += e;
    }
    eightyOne = eighty + e;
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        std::string text;
        std::string excerpt;
    };
    const Case cases[] = {
        {"", ""},
        {"AB\nCD", "AB CD"},
        {std::string(80, 'x'), std::string(80, 'x')},
        {std::string(81, 'x'), std::string(80, 'x') + ellipsis},
        {std::string(100000, '\n'), std::string(80, ' ') + ellipsis},
        {eighty, eighty},
        {eightyOne, eighty + ellipsis},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputExcerpt(c.text), c.excerpt) << c.text.size();
    }
}

}  // namespace
}  // namespace lumora
