// Every failed operation says why, for the thread that ran it.
#include <gtest/gtest.h>

#include <thread>

#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

constexpr std::chrono::milliseconds kShortWait{20};

struct ReasonCase {
    const char* name;
    std::function<void(FakeKeyboard&, DeviceLink&)> arrange;
    std::function<bool(DeviceLink&)> operation;
    LinkError expected;
    const char* describedAs;
};

bool ShortStatusRead(DeviceLink& l) {
    return l.Exchange(PlainCommand(CMD_READ_STATUS), CMD_READ_STATUS, kShortWait);
}

void Silent(FakeKeyboard& k, DeviceLink&) {
    k.SetResponder([](const Report&) { return std::vector<Report>{}; });
}

void Answer(FakeKeyboard& k, Report answer) {
    k.SetResponder([answer](const Report&) { return std::vector{answer}; });
}

LinkError Failure(LinkFailure failure, std::uint8_t command, int status = 0,
                  bool dataPacket = false) {
    LinkError error;
    error.failure = failure;
    error.command = command;
    error.status = status;
    error.dataPacket = dataPacket;
    return error;
}

const ReasonCase kReasonCases[] = {
    {"NotOpen", [](FakeKeyboard&, DeviceLink& l) { l.CloseDevice(); }, ShortStatusRead,
     Failure(LinkFailure::NotOpen, 0), "no keyboard is open"},
    {"WriteRefused", [](FakeKeyboard& k, DeviceLink&) { k.FailWrites(IoResult::Failed); },
     ShortStatusRead, Failure(LinkFailure::WriteRefused, CMD_READ_STATUS),
     "the system refused to send the report"},
    {"Unplugged", [](FakeKeyboard& k, DeviceLink&) { k.FailWrites(IoResult::Gone); },
     ShortStatusRead, Failure(LinkFailure::Unplugged, CMD_READ_STATUS),
     "the keyboard was unplugged"},
    {"NoAnswer", Silent, ShortStatusRead, Failure(LinkFailure::NoAnswer, CMD_READ_STATUS),
     "the keyboard did not answer in time"},
    {"WrongReportId",
     [](FakeKeyboard& k, DeviceLink&) {
         Answer(k, Frame({0x02, CMD_READ_STATUS, 0x01}));
     },
     ShortStatusRead, Failure(LinkFailure::WrongReportId, CMD_READ_STATUS),
     "the keyboard's answer did not begin with report id 1"},
    {"OtherAnswer",
     [](FakeKeyboard& k, DeviceLink&) {
         Answer(k, Frame({0x01, CMD_SLEEP_TIME, 0x01}));
     },
     ShortStatusRead, Failure(LinkFailure::OtherAnswer, CMD_READ_STATUS),
     "the keyboard sent only answers to other commands"},
    {"Status",
     [](FakeKeyboard& k, DeviceLink&) {
         Answer(k, Frame({0x01, CMD_READ_STATUS, 0x02}));
     },
     ShortStatusRead, Failure(LinkFailure::Status, CMD_READ_STATUS, 2),
     "the keyboard answered with status 2"},
    {"HandshakeTextRefused",
     [](FakeKeyboard& k, DeviceLink&) {
         k.SetResponder([commands = CommandTracker()](const Report& r) mutable {
             const bool data = r[1] != CMD_HANDSHAKE;
             return std::vector{Frame({0x01, commands.CodeOf(r), std::uint8_t(data ? 0 : 1)})};
         });
     },
     [](DeviceLink& l) { return l.Handshake(); },
     Failure(LinkFailure::Status, CMD_HANDSHAKE, 0, true), "the keyboard answered with status 0"},
    {"Cancelled", [](FakeKeyboard& k, DeviceLink& l) { Silent(k, l); },
     [](DeviceLink& l) {
         CancelToken token;
         token.Cancel();
         return l.Exchange(PlainCommand(CMD_READ_STATUS), CMD_READ_STATUS, HidLink::kResponseWait,
                           &token);
     },
     Failure(LinkFailure::Cancelled, CMD_READ_STATUS), "the operation was cancelled"},
};

class FailureReason : public LinkTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(FailureReason, IsRecordedWithTheCommandAndDescribed) {
    const ReasonCase& c = GetParam();
    Open();
    c.arrange(*m_keyboard, *m_link);
    EXPECT_FALSE(c.operation(*m_link));
    const LinkError error = HidLink::lastError();
    EXPECT_EQ(error.failure, c.expected.failure);
    EXPECT_EQ(error.command, c.expected.command);
    EXPECT_EQ(error.status, c.expected.status);
    EXPECT_EQ(error.dataPacket, c.expected.dataPacket);
    EXPECT_EQ(DescribeFailure(error), c.describedAs);
}

INSTANTIATE_TEST_SUITE_P(Link, FailureReason, testing::ValuesIn(kReasonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, SendStillBusyIsItsOwnReason) {
    Open();
    m_keyboard->HoldWrites(true);
    std::thread first([&] { m_link->SendReport(PlainCommand(CMD_READ_STATUS)); });
    ASSERT_TRUE(Eventually([&] { return m_link->g_sendBusy == 1; }));
    EXPECT_FALSE(m_link->SendPlainCommand(CMD_READ_COUNT));
    EXPECT_EQ(HidLink::lastError().failure, LinkFailure::SendBusy);
    EXPECT_EQ(HidLink::lastError().command, CMD_READ_COUNT);
    m_keyboard->HoldWrites(false);
    first.join();
}

}  // namespace
}  // namespace lumora::test
