// The exact bytes every operation puts on the wire, checksums included.
#include <gtest/gtest.h>

#include "device/report_frame.h"
#include "device/wire_trace.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

struct WireCase {
    const char* name;
    std::function<bool(DeviceLink&)> operation;
    std::vector<Report> expected;
};

DeviceName NameOf(std::string_view text) {
    DeviceName name{};
    std::ranges::copy(text, name.begin());
    return name;
}

const Report kHandshakeData =
    Frame({0x01, 'T', 'e', 's', 't', '-', 'H', 'a', 'n', 'd', 's', 'h', 'a', 'k', 'e'});

const WireCase kWireCases[] = {
    {"Handshake",
     [](DeviceLink& l) { return l.Handshake(); },
     {Frame({0x01, 0x01, 0x0E}, 0x10), kHandshakeData}},
    {"ReadCount",
     [](DeviceLink& l) { return l.SendPlainCommand(CMD_READ_COUNT); },
     {Frame({0x01, 0x02}, 0x03)}},
    {"ResetCount",
     [](DeviceLink& l) { return l.SendPlainCommand(CMD_RESET_COUNT); },
     {Frame({0x01, 0x03}, 0x04)}},
    {"SleepWrite60000",
     [](DeviceLink& l) { return l.SetSleepTime(60000); },
     {Frame({0x01, 0x04, 0xAA, 0x60, 0xEA}, 0xF9)}},
    {"SleepWrite30001",
     [](DeviceLink& l) { return l.SetSleepTime(30001); },
     {Frame({0x01, 0x04, 0xAA, 0x31, 0x75}, 0x55)}},
    {"SleepRead",
     [](DeviceLink& l) {
         std::uint32_t ms = 0;
         return l.GetSleepTime(ms);
     },
     {Frame({0x01, 0x04}, 0x05)}},
    {"Leave", [](DeviceLink& l) { return l.LeaveDevice(); }, {Frame({0x01, 0x0F}, 0x10)}},
    {"ReadStatus",
     [](DeviceLink& l) { return l.SendPlainCommand(CMD_READ_STATUS); },
     {Frame({0x01, 0x10}, 0x11)}},
    {"ReadVersion",
     [](DeviceLink& l) { return l.ReadVersionBlock(); },
     {Frame({0x01, 0x11}, 0x12)}},
    {"Rename",
     [](DeviceLink& l) {
         l.setDeviceName(NameOf("Ward 7 keyboard!"));
         return l.SetDeviceName();
     },
     {Frame({0x01, 0x15, 0x10}, 0x26),
      Frame({0x01, 'W', 'a', 'r', 'd', ' ', '7', ' ', 'k', 'e', 'y', 'b', 'o', 'a', 'r', 'd'},
            '!')}},
};

class WireBytes : public LinkTest, public testing::WithParamInterface<WireCase> {};

TEST_P(WireBytes, OperationWritesExactlyTheseReports) {
    Open();
    EXPECT_TRUE(GetParam().operation(*m_link));
    std::vector<std::string> written;
    for (const Report& report : m_keyboard->Written()) {
        written.push_back(WireTrace::FormatLine('>', report));
    }
    std::vector<std::string> expected;
    for (const Report& report : GetParam().expected) {
        expected.push_back(WireTrace::FormatLine('>', report));
    }
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, WireBytes, testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without an open keyboard every operation fails, says so and sends nothing.
TEST_P(WireBytes, OperationOnClosedLinkFailsWithCantFindDevice) {
    Open();
    m_link->CloseDevice();
    EXPECT_FALSE(GetParam().operation(*m_link));
    EXPECT_TRUE(m_debug.contains("Can't find device!"));
    EXPECT_TRUE(m_keyboard->Written().empty());
}

TEST(CommandReportTest, TransferHeaderOfFiveByteImage) {
    Report header = CommandReport(CMD_FIRMWARE_SEGMENT1)
                        .SetLe32(2, 5)
                        .SetLe32(6, 0x0F)
                        .SetLe32(10, 0x04030206)
                        .Build();
    EXPECT_EQ(WireTrace::FormatLine('>', header),
              "> 01 12 05 00 00 00 0f 00 00 00 06 02 03 04 00 00 36");
}

TEST(DataReportTest, ShortDataIsPaddedWithZeros) {
    const std::uint8_t data[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(DataReport(data), Frame({0x01, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace lumora::test
