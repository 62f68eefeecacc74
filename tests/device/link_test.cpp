// Finding, writing and losing the keyboard, and exchanges from several threads.
#include <gtest/gtest.h>

#include <thread>

#include "device/keyboard_identity.h"
#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

const Report kStatusCommand = CommandReport(CMD_READ_STATUS).Build();

TEST_F(LinkTest, SecondSendGivesUpWhileFirstWriteStaysInFlight) {
    Open();
    m_keyboard->HoldWrites(true);
    bool firstSent = false;
    std::thread first([&] { firstSent = m_link->SendReport(kStatusCommand); });
    ASSERT_TRUE(Eventually([&] { return m_link->g_sendBusy == 1; }));
    EXPECT_FALSE(m_link->SendReport(kStatusCommand));
    EXPECT_TRUE(m_debug.contains("Data is sending!"));
    m_keyboard->HoldWrites(false);
    first.join();
    EXPECT_TRUE(firstSent);
    EXPECT_EQ(m_link->g_sendBusy, 0);
    EXPECT_EQ(m_keyboard->Written().size(), 1u);
}

// A refused write fails the send; a write that finds the keyboard gone also
// closes the link.
class RefusedWrite : public LinkTest, public testing::WithParamInterface<IoResult> {};

TEST_P(RefusedWrite, FailsWithFailedAndClosesOnlyWhenGone) {
    Open();
    m_keyboard->FailWrites(GetParam());
    EXPECT_FALSE(m_link->SendReport(kStatusCommand));
    EXPECT_TRUE(m_debug.contains("Failed!"));
    EXPECT_EQ(m_link->g_deviceOpen == 0, GetParam() == IoResult::Gone);
    EXPECT_EQ(m_link->g_sendBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(Link, RefusedWrite, testing::Values(IoResult::Failed, IoResult::Gone),
                         [](const auto& info) {
                             return std::string(info.param == IoResult::Gone ? "Gone" : "Failed");
                         });

TEST_F(LinkTest, SendWithoutConnectionCannotOpenDevice) {
    Open({});
    EXPECT_FALSE(m_link->SendReport(kStatusCommand));
    EXPECT_TRUE(m_debug.contains("Can't open device!"));
}

struct RemovalCase {
    const char* name;
    const char* removedPath;
    bool closes;
};

const RemovalCase kRemovalCases[] = {
    {"SamePath", "/dev/hidraw7", true},
    {"OtherLetterCase", "/DEV/HIDRAW7", true},
    {"OtherDevice", "/dev/hidraw8", false},
};

class Removal : public LinkTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, ClosesOnlyForTheKeyboardsPath) {
    Open();
    m_link->OnDeviceRemoved(GetParam().removedPath);
    EXPECT_EQ(m_link->g_deviceOpen == 0, GetParam().closes);
    EXPECT_EQ(m_link->SendPlainCommand(CMD_READ_COUNT), !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(Link, Removal, testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, UnplugSeenByTheReadThreadClosesAndNothingReopens) {
    Open();
    m_keyboard->Unplug();
    EXPECT_TRUE(Eventually([&] { return m_link->g_deviceOpen == 0; }));
    EXPECT_FALSE(m_link->Handshake());
    EXPECT_TRUE(m_debug.contains("Can't find device!"));
}

struct SearchCase {
    const char* name;
    std::vector<HidInterfaceInfo> interfaces;
    std::string filter;
    bool open;
    const char* path;
};

HidInterfaceInfo WithVersion(HidInterfaceInfo info, std::uint16_t version) {
    info.version = version;
    return info;
}

HidInterfaceInfo Inaccessible(HidInterfaceInfo info) {
    info.accessible = false;
    return info;
}

const SearchCase kSearchCases[] = {
    {"NothingAttached", {}, "", false, ""},
    {"AllThreeAttributesMustMatch",
     {WithVersion(KeyboardInterface("/dev/hidraw1"), 0x0101),
      {"/dev/hidraw2", 0xBCC4, 0x1051, 0x0100},
      {"/dev/hidraw3", 0xBCC5, 0x1050, 0x0100}},
     "",
     false,
     "/dev/hidraw3"},
    {"FirstMatchWins",
     {WithVersion(KeyboardInterface("/dev/hidraw1"), 0x0200), KeyboardInterface("/dev/hidraw2"),
      KeyboardInterface("/dev/hidraw3")},
     "",
     true,
     "/dev/hidraw2"},
    {"FilterPicksOne",
     {KeyboardInterface("/dev/hidraw2"), KeyboardInterface("/dev/hidraw3")},
     "/dev/hidraw3",
     true,
     "/dev/hidraw3"},
};

class Search : public LinkTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FindsTheFirstMatchingKeyboard) {
    m_link = std::make_unique<DeviceLink>(MakeFakeTransport(m_keyboard, GetParam().interfaces));
    m_link->SetPathFilter(GetParam().filter);
    m_link->FindDevice();
    EXPECT_EQ(m_link->g_deviceOpen == 1, GetParam().open);
    EXPECT_EQ(m_link->devicePath(), GetParam().path);
    EXPECT_EQ(m_link->Handshake(), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Link, Search, testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, KeyboardThatCannotBeOpenedIsReportedWithTheUdevRule) {
    Open({Inaccessible(KeyboardInterface("/dev/hidraw4"))});
    EXPECT_EQ(m_link->g_deviceOpen, 1);
    EXPECT_EQ(m_link->openProblem(), HidLink::OpenProblem::NoAccess);
    EXPECT_TRUE(m_debug.contains("Read device failed!"));
    EXPECT_TRUE(m_debug.contains("Write device failed!"));
    EXPECT_TRUE(m_debug.contains(NoAccessMessage("/dev/hidraw4")));
    EXPECT_NE(NoAccessMessage("/dev/hidraw4").find("70-lumora-keyboard.rules"), std::string::npos);
    EXPECT_FALSE(m_link->Handshake());
    EXPECT_TRUE(m_debug.contains("Can't open device!"));
}

TEST_F(LinkTest, FindDeviceAgainReplacesAnOpenConnection) {
    Open();
    m_link->FindDevice();
    EXPECT_EQ(m_link->g_deviceOpen, 1);
    EXPECT_TRUE(m_link->Handshake());
}

// Each thread's answer carries its own request, so a mixed-up exchange shows.
TEST_F(LinkTest, ConcurrentExchangesEachGetTheirOwnAnswer) {
    Open();
    m_keyboard->SetResponder([](const Report& r) {
        return std::vector{Frame({0x01, r[1], 0x01, 0x00, r[3], r[4], r[5], r[6]})};
    });
    auto worker = [&](std::uint32_t base, int& mismatches) {
        for (std::uint32_t i = 0; i < 100; ++i) {
            Report answer{};
            ASSERT_TRUE(m_link->Exchange(SleepTimeWrite(base + i), CMD_SLEEP_TIME,
                                         HidLink::kResponseWait, nullptr, &answer));
            if (ResponseReport(answer).value() != base + i) {
                ++mismatches;
            }
        }
    };
    int mismatchesA = 0;
    int mismatchesB = 0;
    std::thread a(worker, 1000u, std::ref(mismatchesA));
    std::thread b(worker, 5000u, std::ref(mismatchesB));
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(m_link->SendPlainCommand(CMD_READ_STATUS));
    }
    a.join();
    b.join();
    EXPECT_EQ(mismatchesA + mismatchesB, 0);
}

}  // namespace
}  // namespace lumora::test
