// Results of an exchange, what a consumed report stores, and the guards.
#include <gtest/gtest.h>

#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

// Each answer carries its command's code; byte 0 and the status vary.
struct ResultCase {
    const char* name;
    bool silent;
    std::uint8_t reportId;
    std::uint8_t status;
    int expected;
};

const ResultCase kResultCases[] = {
    {"Silence", true, 0, 0, -2},        {"WrongReportId", false, 0x02, 0x01, -1},
    {"Refused", false, 0x01, 0x00, 0},  {"Accepted", false, 0x01, 0x01, 1},
    {"Rejected", false, 0x01, 0x02, 2}, {"Status255", false, 0x01, 0xFF, 255},
};

class ExchangeResult : public LinkTest, public testing::WithParamInterface<ResultCase> {
protected:
    void AnswerAsTheCase() {
        m_keyboard->SetResponder([commands = CommandTracker()](const Report& r) mutable {
            const ResultCase& c = GetParam();
            const std::uint8_t code = commands.CodeOf(r);
            return c.silent ? std::vector<Report>{}
                            : std::vector{Frame({c.reportId, code, c.status})};
        });
    }
};

TEST_P(ExchangeResult, WaitResponseGivesSilenceWrongIdOrStatus) {
    Open();
    AnswerAsTheCase();
    ASSERT_TRUE(m_link->SendReport(CommandReport(CMD_READ_STATUS).Build()));
    EXPECT_EQ(m_link->WaitResponse(CMD_READ_STATUS), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Link, ExchangeResult, testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An input report nobody asked for is stored by its byte 1, even with a wrong
// byte 0, but never taken as the next command's answer.
struct StoreCase {
    const char* name;
    Report unrequested;
    float touchCount;
    bool storesStatus;
    bool storesVersion;
};

const StoreCase kStoreCases[] = {
    {"Count", Frame({0x01, 0x02, 0x01, 0x00, 0x39, 0x30}), 12345.0f, false, false},
    {"CountFromTwoToThe31IsNegative", Frame({0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80}),
     -2147483648.0f, false, false},
    {"AllOnesCountIsMinusOne", Frame({0x01, 0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), -1.0f,
     false, false},
    {"CountWithWrongReportId", Frame({0x07, 0x02, 0x01, 0x00, 0x05}), 5.0f, false, false},
    {"Status", Frame({0x01, 0x10, 0x01, 0x00, 0x01}, 0x42), 0.0f, true, false},
    {"Version", Frame({0x01, 0x11, 0x01, 0x00, 0x1F, 0xA2}, 0x99), 0.0f, false, true},
    {"OtherCode", Frame({0x01, 0x04, 0x01, 0x00, 0x60, 0xEA}), 0.0f, false, false},
};

class UnrequestedReport : public LinkTest, public testing::WithParamInterface<StoreCase> {};

TEST_P(UnrequestedReport, IsStoredByByteOneButNeverTakenAsTheAnswer) {
    const StoreCase& c = GetParam();
    Open();
    std::vector<float> notified;
    m_link->SetTouchCountHandler([&](float count) { notified.push_back(count); });
    m_keyboard->SetResponder([](const Report&) {
        return std::vector{Frame({0x01, CMD_RESET_COUNT, 0x01})};
    });
    m_keyboard->Push(c.unrequested);
    ASSERT_TRUE(Eventually([&] { return m_keyboard->Drained(); }));

    EXPECT_TRUE(m_link->SendPlainCommand(CMD_RESET_COUNT));

    EXPECT_EQ(m_link->touchCount(), c.touchCount);
    EXPECT_EQ(notified.size(), c.unrequested[1] == CMD_READ_COUNT ? 1u : 0u);
    EXPECT_EQ(m_link->statusBlock(), c.storesStatus ? c.unrequested : Report{});
    EXPECT_EQ(m_link->versionBlock(), c.storesVersion ? c.unrequested : Report{});
}

INSTANTIATE_TEST_SUITE_P(Link, UnrequestedReport, testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The keyboard answers a version request with two reports back to back; both
// reach the waits in order even when both arrived before the first wait.
TEST_F(LinkTest, ReportsArrivingBackToBackAreConsumedInOrder) {
    Open();
    const Report first = Frame({0x01, 0x11, 0x01, 0x00, 0xB1});
    const Report second = Frame({0x01, 0x11, 0x01, 0x00, 0xB2});
    m_keyboard->SetResponder([&](const Report&) { return std::vector{first, second}; });
    auto exchange = m_link->LockExchange();
    ASSERT_TRUE(m_link->ReadVersionBlock());
    EXPECT_EQ(m_link->versionBlock(), first);
    ASSERT_TRUE(Eventually([&] { return m_keyboard->Drained(); }));
    EXPECT_EQ(m_link->WaitResponse(CMD_READ_VERSION), 1);
    EXPECT_EQ(m_link->versionBlock(), second);
    EXPECT_EQ(m_link->WaitResponse(CMD_READ_VERSION, std::chrono::milliseconds(0)), -2);
}

TEST_F(LinkTest, GetSleepTimeReadsTheAnswerAndKeepsOutputOnFailure) {
    Open();
    m_keyboard->SetResponder([](const Report&) {
        return std::vector{Frame({0x01, 0x04, 0x01, 0x00, 0x60, 0xEA})};
    });
    std::uint32_t ms = 7;
    EXPECT_TRUE(m_link->GetSleepTime(ms));
    EXPECT_EQ(ms, 60000u);

    m_keyboard->SetResponder([](const Report&) {
        return std::vector{Frame({0x01, 0x04, 0x00, 0x00, 0x10, 0x27})};
    });
    EXPECT_FALSE(m_link->GetSleepTime(ms));
    EXPECT_EQ(ms, 60000u);
}

// The second packet of a two-packet command goes out only after the first was
// answered with 1.
TEST_P(ExchangeResult, HandshakeDataPacketOnlyAfterFirstPacketAccepted) {
    Open();
    AnswerAsTheCase();
    EXPECT_EQ(m_link->Handshake(), GetParam().expected == 1);
    EXPECT_EQ(m_keyboard->Written().size(), GetParam().expected == 1 ? 2u : 1u);
}

TEST_F(LinkTest, HandshakeFailsWhenDataPacketIsRefused) {
    Open();
    m_keyboard->SetResponder([](const Report& r) {
        return std::vector{Frame({0x01, 0x01, static_cast<std::uint8_t>(r[1] == 0x01 ? 1 : 0)})};
    });
    EXPECT_FALSE(m_link->Handshake());
    EXPECT_EQ(m_keyboard->Written().size(), 2u);
}

TEST_F(LinkTest, EmptyNameSucceedsWithoutTrafficEvenWhenClosed) {
    Open({});
    EXPECT_TRUE(m_link->SetDeviceName());
    EXPECT_TRUE(m_debug.messages().empty());
}

// The version block is cleared before the guard, so also when nothing is sent.
TEST_F(LinkTest, VersionBlockIsClearedBeforeAnUnansweredOrUnsentRead) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "unanswered");
        Open();
        m_keyboard->SetResponder([](const Report&) {
            return std::vector{Frame({0x01, 0x11, 1, 0, 9})};
        });
        ASSERT_TRUE(m_link->ReadVersionBlock());
        if (closed) {
            m_link->CloseDevice();
        } else {
            m_keyboard->SetResponder([](const Report&) { return std::vector<Report>{}; });
        }
        EXPECT_FALSE(m_link->ReadVersionBlock());
        EXPECT_EQ(m_link->versionBlock(), Report{});
    }
}

TEST_F(LinkTest, LeaveClosesOnlyWhenAccepted) {
    Open();
    m_keyboard->SetResponder([](const Report&) { return std::vector{Frame({0x01, 0x0F, 0x00})}; });
    EXPECT_FALSE(m_link->LeaveDevice());
    EXPECT_EQ(m_link->g_deviceOpen, 1);
    m_keyboard->AcceptAll();
    EXPECT_TRUE(m_link->LeaveDevice());
    EXPECT_EQ(m_link->g_deviceOpen, 0);
}

// The handshake text comes from app.ini; the fallback stands in only when the
// setting is missing, and a text that is not 14 printable characters is no text.
struct TextCase {
    const char* name;
    const char* setting;
    const char* fallback;
    bool sent;
};

const TextCase kTextCases[] = {
    {"Setting", "Test-Handshake", "", true},
    {"SettingWinsOverFallback", "Test-Handshake", "Other-Fallback", true},
    {"FallbackWhenMissing", "", "Test-Handshake", true},
    {"MissingWithoutFallback", "", "", false},
    {"ThirteenCharacters", "Test-Handshak", "Test-Handshake", false},
    {"FifteenCharacters", "Test-Handshake1", "", false},
    {"NotAscii", "Test-Handsh\xC3\xA4k", "", false},
};

class HandshakeText : public LinkTest, public testing::WithParamInterface<TextCase> {};

TEST_P(HandshakeText, ComesFromAppIniOrFallback) {
    SetHandshakeSetting(GetParam().setting);
    Open();
    m_link->SetHandshakeFallback(GetParam().fallback);
    EXPECT_EQ(m_link->Handshake(), GetParam().sent);
    if (GetParam().sent) {
        ASSERT_EQ(m_keyboard->Written().size(), 2u);
        EXPECT_EQ(m_keyboard->Written()[1][1], 'T');
    } else {
        EXPECT_TRUE(m_keyboard->Written().empty());
        EXPECT_TRUE(m_debug.contains("Handshake text not set"));
    }
}

INSTANTIATE_TEST_SUITE_P(Link, HandshakeText, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::test
