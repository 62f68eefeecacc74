// A command's result comes only from its own answer: count reports that the
// keyboard sends by itself are stored but never taken as an answer, and
// nothing of an earlier connection counts on a later one.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

constexpr std::uint32_t kUnaskedCount = 5;
constexpr std::uint32_t kSleepTime = 300000;

Report CountReport(std::uint32_t count) {
    return Frame({0x01, CMD_READ_COUNT, 0x01, 0x00, static_cast<std::uint8_t>(count),
                  static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count >> 16)});
}

const Report kFirstVersion = Frame({0x01, CMD_READ_VERSION, 0x01, 0x00, 0xB1});
const Report kSecondVersion = Frame({0x01, CMD_READ_VERSION, 0x01, 0x00, 0xB2});

// The keyboard puts an unasked count report in front of every answer, and
// between its two version reports.
std::vector<Report> AnswerAfterACount(CommandTracker& commands, const Report& report) {
    const std::uint8_t code = commands.CodeOf(report);
    const Report unasked = CountReport(kUnaskedCount);
    switch (code) {
        case CMD_READ_VERSION:
            return {unasked, kFirstVersion, unasked, kSecondVersion};
        case CMD_SLEEP_TIME:
            return {unasked, Frame({0x01, CMD_SLEEP_TIME, 0x01, 0x00, 0xE0, 0x93, 0x04})};
        default:
            return {unasked, Frame({0x01, code, 0x01})};
    }
}

// A count request is left out: an unasked count report is as good an answer
// to it as any.
struct MatchCase {
    const char* name;
    // Runs the command and checks what it gave back.
    std::function<void(DeviceLink&)> run;
};

const MatchCase kMatchCases[] = {
    {"Handshake", [](DeviceLink& l) { EXPECT_TRUE(l.Handshake()); }},
    {"ResetCount", [](DeviceLink& l) { EXPECT_TRUE(l.SendPlainCommand(CMD_RESET_COUNT)); }},
    {"SleepGet",
     [](DeviceLink& l) {
         std::uint32_t ms = 0;
         EXPECT_TRUE(l.GetSleepTime(ms));
         EXPECT_EQ(ms, kSleepTime);
     }},
    {"SleepSet", [](DeviceLink& l) { EXPECT_TRUE(l.SetSleepTime(kSleepTime)); }},
    {"Rename",
     [](DeviceLink& l) {
         l.setDeviceName(DeviceName{'W', 'a', 'r', 'd'});
         EXPECT_TRUE(l.SetDeviceName());
     }},
    {"Version",
     [](DeviceLink& l) {
         auto exchange = l.LockExchange();
         EXPECT_TRUE(l.ReadVersionBlock());
         EXPECT_EQ(l.versionBlock(), kFirstVersion);
         EXPECT_EQ(l.WaitResponse(CMD_READ_VERSION), 1);
         EXPECT_EQ(l.versionBlock(), kSecondVersion);
     }},
    {"Leave", [](DeviceLink& l) { EXPECT_TRUE(l.LeaveDevice()); }},
};

class AnswerMatching : public LinkTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(AnswerMatching, UnaskedCountReportsAreStoredButNeverTheAnswer) {
    Open();
    m_keyboard->SetResponder([commands = CommandTracker()](const Report& r) mutable {
        return AnswerAfterACount(commands, r);
    });
    // One more is already waiting when the command goes out.
    m_keyboard->Push(CountReport(kUnaskedCount));
    GetParam().run(*m_link);
    EXPECT_EQ(m_link->touchCount(), static_cast<float>(kUnaskedCount));
}

INSTANTIATE_TEST_SUITE_P(Link, AnswerMatching, testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Before, a shifted answer lived on for up to 16 exchanges: a sleep time read
// after several unasked reports returned the count.
TEST_F(LinkTest, ReportsQueuedBeforeACommandAreDroppedNotTakenAsItsAnswer) {
    Open();
    for (int i = 0; i < 3; ++i) {
        m_keyboard->Push(Frame({0x01, CMD_SLEEP_TIME, 0x01, 0x00, 0x09}));
    }
    ASSERT_TRUE(Eventually([&] { return m_keyboard->Drained(); }));
    m_keyboard->SetResponder([](const Report&) {
        return std::vector{Frame({0x01, CMD_SLEEP_TIME, 0x01, 0x00, 0x60, 0xEA})};
    });
    std::uint32_t ms = 0;
    ASSERT_TRUE(m_link->GetSleepTime(ms));
    EXPECT_EQ(ms, 60000u);
}

TEST_F(LinkTest, LateAnswerOfAClosedConnectionNeverCountsOnTheNextOne) {
    Open();
    m_keyboard->Push(Frame({0x01, CMD_SLEEP_TIME, 0x01, 0x00, 0x09}));
    ASSERT_TRUE(Eventually([&] { return m_keyboard->Drained(); }));
    m_link->CloseDevice();
    m_link->FindDevice();
    EXPECT_EQ(m_link->g_responseLength, 0u);
    EXPECT_EQ(m_link->WaitResponse(CMD_SLEEP_TIME, std::chrono::milliseconds(0)), -2);
}

// The gauge follows a keyboard that reports its touches by itself, without
// waiting for the next command.
TEST_F(LinkTest, CountReportWhileNoCommandWaitsIsStoredAtOnce) {
    Open();
    std::promise<float> shown;
    m_link->SetTouchCountHandler([&](float count) { shown.set_value(count); });
    m_keyboard->Push(CountReport(kUnaskedCount));
    EXPECT_EQ(shown.get_future().get(), static_cast<float>(kUnaskedCount));
    EXPECT_EQ(m_link->touchCount(), static_cast<float>(kUnaskedCount));
}

// A wait with a limit of an hour ends as soon as its link closes or its token
// is cancelled; were it not woken, the test would hang.
struct WakeCase {
    const char* name;
    std::function<void(DeviceLink&, CancelToken&)> end;
    LinkFailure failure;
};

const WakeCase kWakeCases[] = {
    {"Close", [](DeviceLink& l, CancelToken&) { l.CloseDevice(); }, LinkFailure::NotOpen},
    {"Unplug", [](DeviceLink& l, CancelToken&) { l.OnDeviceRemoved(kKeyboardPath); },
     LinkFailure::Unplugged},
    {"Cancel", [](DeviceLink&, CancelToken& t) { t.Cancel(); }, LinkFailure::Cancelled},
};

class WaitEnds : public LinkTest, public testing::WithParamInterface<WakeCase> {};

TEST_P(WaitEnds, AtOnceWhenTheLinkClosesOrTheTokenIsCancelled) {
    Open();
    std::promise<void> sent;
    m_keyboard->SetResponder([&](const Report&) {
        sent.set_value();
        return std::vector<Report>{};
    });
    CancelToken token;
    std::promise<LinkError> failure;
    std::thread waiter([&] {
        EXPECT_FALSE(m_link->Exchange(PlainCommand(CMD_READ_STATUS), CMD_READ_STATUS,
                                      std::chrono::hours(1), &token));
        failure.set_value(HidLink::lastError());
    });
    sent.get_future().wait();
    GetParam().end(*m_link, token);
    const LinkError error = failure.get_future().get();
    waiter.join();
    EXPECT_EQ(error.failure, GetParam().failure);
    EXPECT_EQ(error.command, CMD_READ_STATUS);
}

INSTANTIATE_TEST_SUITE_P(Link, WaitEnds, testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::test
