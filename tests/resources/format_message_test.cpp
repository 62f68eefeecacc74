#include <gtest/gtest.h>

#include <vector>

#include "resources/catalogue.h"

namespace lumora {
namespace {

TEST(FormatMessage, Table) {
    struct Row {
        const char* pattern;
        std::vector<FormatArg> args;
        const char* expected;
    };
    const Row rows[] = {
        {"100%% update finished, exit within 3s", {}, "100% update finished, exit within 3s"},
        {"%d ms is set", {30000}, "30000 ms is set"},
        {"%d 毫秒 设置了", {-5}, "-5 毫秒 设置了"},
        {"File:\n<%s>", {"segment1_v2.bin"}, "File:\n<segment1_v2.bin>"},
        {"Fichier:\n<%s>", {QStringLiteral("é.bin")}, "Fichier:\n<é.bin>"},
        // Too few arguments: the placeholder stays as written.
        {"%s", {}, "%s"},
        {"position:%d of %d", {7}, "position:7 of %d"},
        // Wrong types show the argument's text.
        {"%d", {"abc"}, "abc"},
        {"%s", {42}, "42"},
        // Not placeholders: an escaped percent before d, a lone or trailing percent.
        {"%%d", {5}, "%d"},
        {"50% %x 50%", {5}, "50% %x 50%"},
        // Arguments are not scanned again; spare ones are ignored.
        {"%s%s", {"%d", "%%"}, "%d%%"},
        {"plain", {1, 2}, "plain"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatMessage(QString::fromUtf8(row.pattern), row.args),
                  QString::fromUtf8(row.expected))
            << row.pattern;
    }
}

}  // namespace
}  // namespace lumora
