#include "platform/json_text.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using nlohmann::json;

// Numbers as a parsed document holds them, written back.
TEST(JsonText, Numbers) {
    struct Row {
        const char* parsed;
        const char* written;
    };
    const Row rows[] = {
        {"[30000, 4294967295, -5, -0, 1.0, 1e3]", "[30000,4294967295,-5,0,1,1000]"},
        {"[9007000000000000, 9.1e15, 1e16, 12345678901234567890]",
         "[9007000000000000,9.1e+15,1e+16,12345678901234567000]"},
        {"[0.5, 123.456, 0.001, 0.0001, 0.00012, 1.5e300, 5e-324, 100000.5]",
         "[0.5,123.456,0.001,1e-04,0.00012,1.5e+300,5e-324,100000.5]"},
    };
    for (const Row& row : rows) {
        json value;
        std::string reason;
        ASSERT_TRUE(ParseJson(row.parsed, value, reason)) << row.parsed;
        EXPECT_EQ(JsonText(value, JsonLayout::Compact), row.written);
    }
}

TEST(JsonText, IndentedSortsKeysAndKeepsEmptyContainersOpen) {
    const json value = {{"s", "a\x01\x7f/\"\\\t\xC3\xA9"},
                        {"n", nullptr},
                        {"e", json::array()},
                        {"o", json::object()},
                        {"b", true},
                        {"arr", {1, {{"x", 1}}}}};
    EXPECT_EQ(JsonText(value, JsonLayout::Indented),
              "{\n"
              "    \"arr\": [\n"
              "        1,\n"
              "        {\n"
              "            \"x\": 1\n"
              "        }\n"
              "    ],\n"
              "    \"b\": true,\n"
              "    \"e\": [\n"
              "    ],\n"
              "    \"n\": null,\n"
              "    \"o\": {\n"
              "    },\n"
              "    \"s\": \"a\\u0001\x7f/\\\"\\\\\\t\xC3\xA9\"\n"
              "}\n");
    EXPECT_EQ(JsonText(json::array(), JsonLayout::Indented), "[\n]\n");
}

TEST(JsonText, NestedTo1024IsADocument) {
    json value;
    std::string reason;
    EXPECT_TRUE(ParseJson(std::string(1024, '[') + std::string(1024, ']'), value, reason));
}

TEST(JsonText, ReasonsForTextThatIsNotADocument) {
    struct Row {
        std::string text;
        const char* reason;
    };
    const Row rows[] = {
        {"", "illegal value"},
        {"layout=USA", "illegal value"},
        {"5", "illegal value"},
        {"{", "unterminated object"},
        {"{\"a\" 1}", "missing name separator"},
        {"{} x", "garbage at the end of the document"},
        {"{\"a\":\"\xFF\"}", "invalid UTF8 string"},
        {"{\"a\": -}", "illegal number"},
        {std::string(1025, '[') + std::string(1025, ']'), "too deeply nested document"},
    };
    for (const Row& row : rows) {
        json value;
        std::string reason;
        EXPECT_FALSE(ParseJson(row.text, value, reason)) << row.text;
        EXPECT_EQ(reason, row.reason) << row.text;
    }
}

}  // namespace
}  // namespace lumora
