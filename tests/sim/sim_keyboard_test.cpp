#include "sim/sim_keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sim_test_support.h"

namespace lumora {
namespace {

using test::Command;
using test::Data;
using test::Status;

struct HandshakeCase {
    const char* name;
    Report command;
    Report data;
    int commandStatus;
    int dataStatus;  // ignored when the command is refused
};

TEST(SimKeyboardTest, HandshakeAcceptsOnlyTheExpectedText) {
    Report trailingByte = Data("LumoraDemo2026");
    trailingByte[15] = 'x';
    Report badChecksum = Command(0x01, {14});
    ++badChecksum[16];
    const HandshakeCase cases[] = {
        {"right text", Command(0x01, {14}), Data("LumoraDemo2026"), 1, 1},
        {"wrong text", Command(0x01, {14}), Data("LumoraDemo2025"), 1, 0},
        {"short text", Command(0x01, {14}), Data("LumoraDemo"), 1, 0},
        {"byte 15 not zero", Command(0x01, {14}), trailingByte, 1, 0},
        {"bad checksum", badChecksum, {}, 0, 0},
        {"wrong length byte", Command(0x01, {13}), {}, 0, 0},
    };
    for (const HandshakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimKeyboard keyboard;
        ASSERT_EQ(Status(keyboard, c.command), c.commandStatus);
        if (c.commandStatus == 1) {
            EXPECT_EQ(Status(keyboard, c.data), c.dataStatus);
        }
        // Whatever happened, the next report is a command again.
        EXPECT_EQ(Status(keyboard, Command(0x0F)), 1);
    }
}

TEST(SimKeyboardTest, HandshakeTextIsAnOption) {
    SimOptions options;
    options.handshakeText = "AbcdefghijklmN";
    SimKeyboard keyboard(options);
    ASSERT_EQ(Status(keyboard, Command(0x01, {14})), 1);
    EXPECT_EQ(Status(keyboard, Data("AbcdefghijklmN")), 1);
}

TEST(SimKeyboardTest, SleepTimeWrittenIsReadBack) {
    SimKeyboard keyboard;
    // The exact bytes of a 60 000 ms write, checksum included.
    const Report write = {0x01, 0x04, 0xAA, 0x60, 0xEA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF9};
    ASSERT_EQ(Status(keyboard, write), 1);
    const std::vector<Report> answers = test::Send(keyboard, Command(0x04));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][2], 1);
    EXPECT_EQ(answers[0][4] | answers[0][5] << 8 | answers[0][6] << 16 | answers[0][7] << 24,
              60000);
    EXPECT_EQ(keyboard.SleepTime(), 60000u);
}

TEST(SimKeyboardTest, RenameStoresTheDataReport) {
    SimKeyboard keyboard;
    const Report command = {0x01, 0x15, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x26};
    ASSERT_EQ(Status(keyboard, command), 1);
    ASSERT_EQ(Status(keyboard, Data("Ward 7 keyboard!")), 1);
    const auto name = keyboard.Name();
    EXPECT_EQ(std::string(name.begin(), name.end()), "Ward 7 keyboard!");
}

TEST(SimKeyboardTest, CountGrowsWithTimeAndResets) {
    test::FakeClock clock;
    SimOptions options;
    options.initialCount = 5;
    options.touchesPerSecond = 10;
    SimKeyboard keyboard(options, clock.Get());
    clock.now += std::chrono::seconds(2);
    const std::vector<Report> answers = test::Send(keyboard, Command(0x02));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][1], 0x02);
    EXPECT_EQ(answers[0][4], 25);
    ASSERT_EQ(Status(keyboard, Command(0x03)), 1);
    EXPECT_EQ(keyboard.Count(), 0u);
    clock.now += std::chrono::seconds(1);
    EXPECT_EQ(keyboard.Count(), 10u);
}

TEST(SimKeyboardTest, ReadyAfterTheDelayFromPlugInOrHandshake) {
    test::FakeClock clock;
    SimOptions options;
    options.readyDelay = std::chrono::milliseconds(300);
    options.faults.unplugAfter = 7;  // the leave below
    SimKeyboard keyboard(options, clock.Get());
    const auto ready = [&] {
        const Report status = test::Send(keyboard, Command(0x10)).at(0);
        EXPECT_EQ(status[2], 1);
        return status[4] != 0 || status[5] != 0;
    };
    // Two reports each.
    const auto readyAfterTheDelay = [&] {
        clock.now += std::chrono::milliseconds(299);
        const bool early = ready();
        clock.now += std::chrono::milliseconds(1);
        return !early && ready();
    };
    EXPECT_TRUE(readyAfterTheDelay());

    ASSERT_EQ(Status(keyboard, Command(0x01, {14})), 1);
    ASSERT_EQ(Status(keyboard, Data(kSimDemoHandshakeText)), 1);
    EXPECT_TRUE(readyAfterTheDelay());

    test::Send(keyboard, Command(0x0F));
    ASSERT_FALSE(keyboard.IsPlugged());
    keyboard.Replug();
    EXPECT_TRUE(readyAfterTheDelay());
}

// Reads the identities back exactly as the firmware worker does: the stream is
// bytes 4 to 16 of the first version report, then of the second; Bluetooth is
// stream bytes 0 to 7, the mainboard 8 to 15, each little-endian.
std::string IdentityText(const std::vector<std::uint8_t>& stream, std::size_t offset) {
    char text[17];
    for (std::size_t i = 0; i < 8; ++i) {
        std::snprintf(text + 2 * i, 3, "%02x", stream[offset + 7 - i]);
    }
    return text;
}

TEST(SimKeyboardTest, VersionReportsCarryBothIdentities) {
    struct Case {
        std::uint64_t bluetooth;
        std::uint64_t mainboard;
        const char* bluetoothText;
        const char* mainboardText;
    };
    const Case cases[] = {
        {kSimBluetoothIdentity, kSimMainboardIdentity, "0001020342540107", "000102034501a20a"},
        {0x1122334455667788, 0x2d0eb3cd4501a21f, "1122334455667788", "2d0eb3cd4501a21f"},
    };
    for (const Case& c : cases) {
        SimOptions options;
        options.bluetoothIdentity = c.bluetooth;
        options.mainboardIdentity = c.mainboard;
        SimKeyboard keyboard(options);
        const std::vector<Report> reports = test::Send(keyboard, Command(0x11));
        ASSERT_EQ(reports.size(), 2u);
        std::vector<std::uint8_t> stream;
        for (const Report& report : reports) {
            EXPECT_EQ(report[0], 1);
            EXPECT_EQ(report[1], 0x11);
            EXPECT_EQ(report[2], 1);
            stream.insert(stream.end(), report.begin() + 4, report.end());
        }
        EXPECT_EQ(IdentityText(stream, 0), c.bluetoothText);
        EXPECT_EQ(IdentityText(stream, 8), c.mainboardText);
    }
}

}  // namespace
}  // namespace lumora
