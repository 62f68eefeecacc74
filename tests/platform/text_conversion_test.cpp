#include "platform/text_conversion.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(TextConversionTest, CutNeverSplitsACharacter) {
    struct Case {
        const char* text;
        std::size_t maxBytes;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"a\xC3\xA9", 2, "a"},                            // é is two bytes
        {"\xE4\xB8\xAD\xE6\x96\x87", 4, "\xE4\xB8\xAD"},  // 中文, three bytes each
        {"\xF0\x9F\x98\x80x", 3, ""},                     // a four-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutToBytes(c.text, c.maxBytes), c.expected) << c.text;
    }
}

TEST(TextConversionTest, Utf16RoundTripIncludingSurrogates) {
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::pair<ByteOrder, std::string_view> orders[] = {
        {ByteOrder::Little, std::string_view("A\0", 2)},
        {ByteOrder::Big, std::string_view("\0A", 2)},
    };
    for (const auto& [order, letterA] : orders) {
        const std::string utf16 = Utf8ToUtf16(text, order);
        EXPECT_EQ(utf16.size(), 2u * 5);
        EXPECT_TRUE(utf16.starts_with(letterA));
        EXPECT_EQ(Utf16ToUtf8(utf16, order), text);
    }
}

}  // namespace
}  // namespace lumora
