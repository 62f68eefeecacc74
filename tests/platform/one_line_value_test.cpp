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

}  // namespace
}  // namespace lumora
