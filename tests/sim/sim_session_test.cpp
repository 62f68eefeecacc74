/*
 * Runs SimSession and the simulated transport against SimKeyboard objects and checks what comes
 * back. Drive writes count commands and turns each write's answers into a short letter log, so
 * each fault case is one expected string. The pacing tests share one keyboard across several lines
 * and move a FakeClock in microsecond steps, counting the reports that are due at each step. The
 * transport tests list and open keyboards, then read answers on one thread while another thread
 * writes, including after an unplug and a replug.
 */
#include "sim/sim_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sim/sim_transport.h"
#include "sim_test_support.h"

namespace lumora {
namespace {

// Upper bound for blocking reads, so a missing answer fails the test instead of hanging it.
constexpr std::chrono::milliseconds kSafety{10000};

// Writes the count command `writes` times and, after each, drains what has
// arrived: 'c' for a count answer, 'w' for one with a wrong first byte, 'G' for
// a line that is gone, 'X' for a write refused as gone, '.' for nothing.
std::string Drive(const SimFaults& faults, int writes) {
    SimOptions options;
    options.latency = std::chrono::milliseconds(0);
    options.faults = faults;
    // Each call builds its own keyboard, so no case ever sees reports written by another case.
    SimSession session(std::make_shared<SimKeyboard>(options));
    std::string log;
    for (int i = 0; i < writes; ++i) {
        // A space separates the groups of each write, so "cc" means two reports arrived after one
        // write.
        if (!log.empty()) {
            log += ' ';
        }
        // A refused write leaves nothing to read, so the drain is skipped.
        if (session.Write(test::Command(0x02)) == IoResult::Gone) {
            log += 'X';
            continue;
        }
        // Marks where this write's letters begin; if draining adds nothing, the '.' records the
        // silence.
        const std::size_t before = log.size();
        Report report;
        IoResult result;
        // With no latency every answer is due when the write returns.
        while ((result = session.Read(report, std::chrono::milliseconds(0))) == IoResult::Ok) {
            // Only a report whose first two bytes are 1 and 0x02 counts as 'c'; every other report
            // is logged as 'w'.
            log += report[0] == 1 && report[1] == 0x02 ? 'c' : 'w';
        }
        // The drain stops at the first result that is not Ok. Gone means the line dropped, and any
        // other result adds no letter.
        if (result == IoResult::Gone) {
            log += 'G';
        }
        if (log.size() == before) {
            log += '.';
        }
    }
    return log;
}

TEST(SimSessionTest, FaultsStrikeTheNumberedReport) {
    struct Case {
        const char* name;
        SimFaults faults;
        const char* log;
    };
    // Example: with unsolicitedAfter 2, the 2nd and 4th writes each bring an extra count, giving
    // "c cc c cc". With unplugAfter 2, the 2nd write is taken but its read finds the line gone
    // ("G"), and later writes are refused ("X").
    const Case cases[] = {
        {"none", {}, "c c c c"},
        {"no answer to the 2nd", {.silentReport = 2}, "c . c c"},
        {"wrong first byte on the 3rd", {.wrongFirstByteReport = 3}, "c c w c"},
        {"unsolicited after every 2", {.unsolicitedAfter = 2}, "c cc c cc"},
        {"unplug after the 2nd", {.unplugAfter = 2}, "c G X X"},
        // The keyboard is back at once, but not for a line opened before.
        {"replug after the 2nd", {.replugAfter = 2}, "c G X X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drive(c.faults, 4), c.log);
    }
}

// The reports due on the lines at the fake clock's time.
int Readable(const std::vector<std::unique_ptr<SimSession>>& lines) {
    // The clock stands still during the call, so only reports already due at clock.now are
    // counted. Each line is drained until it has nothing more.
    int count = 0;
    Report report;
    for (const auto& line : lines) {
        while (line->Read(report, std::chrono::milliseconds(0)) == IoResult::Ok) {
            ++count;
        }
    }
    return count;
}

// Every case yields exactly two input reports at once. Unpaced, both are due immediately: {2, 0,
// 0}. Paced, the second waits a full millisecond, so none is due at 999 µs and one is due at 1000
// µs: {1, 0, 1}.
TEST(SimSessionTest, PacingSpacesAllInputReportsByAMillisecond) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        SimFaults faults;
        std::uint8_t code;  // each line sends this command once
        int lines;
        milliseconds start;  // when the commands are sent
    };
    const Case cases[] = {
        {"two answers to one report", {}, 0x11, 1, milliseconds(0)},
        {"an answer and a count after it", {.unsolicitedAfter = 1}, 0x02, 1, milliseconds(0)},
        {"an answer and a timed count",
         {.unsolicitedEvery = milliseconds(10)},
         0x02,
         1,
         milliseconds(10)},
        {"answers to two clients", {}, 0x02, 2, milliseconds(0)},
    };
    for (const Case& c : cases) {
        for (const bool pace : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pace ? ", paced" : ""));
            // A new clock and a new keyboard for each case and each pace setting, so no pacing
            // slot carries over from the run before.
            test::FakeClock clock;
            SimOptions options;
            options.latency = milliseconds(0);
            options.pace = pace;
            options.faults = c.faults;
            // The keyboard reads time only through clock.Get(), so time moves only when the test
            // adds to clock.now.
            auto keyboard = std::make_shared<SimKeyboard>(options, clock.Get());
            std::vector<std::unique_ptr<SimSession>> lines;
            for (int i = 0; i < c.lines; ++i) {
                lines.push_back(std::make_unique<SimSession>(keyboard));
            }
            // For the timed-count case, moving to 10 ms makes the periodic count due together with
            // the command's answer.
            clock.now += c.start;
            for (const auto& line : lines) {
                ASSERT_EQ(line->Write(test::Command(c.code)), IoResult::Ok);
            }
            // Three samples: at the time of the write, 999 µs later, and exactly 1 ms later.
            // Together they bracket the one-millisecond spacing.
            std::vector<int> arrivals = {Readable(lines)};
            clock.now += std::chrono::microseconds(999);
            arrivals.push_back(Readable(lines));
            clock.now += std::chrono::microseconds(1);
            arrivals.push_back(Readable(lines));
            const std::vector<int> expected =
                pace ? std::vector<int>{1, 0, 1} : std::vector<int>{2, 0, 0};
            EXPECT_EQ(arrivals, expected);
        }
    }
}

TEST(SimSessionTest, PacingTakesTheToolsReportsOneAMillisecondFromAllClients) {
    using std::chrono::milliseconds;
    for (const bool pace : {false, true}) {
        SCOPED_TRACE(pace ? "paced" : "unpaced");
        test::FakeClock clock;
        SimOptions options;
        options.latency = milliseconds(0);
        options.pace = pace;
        auto keyboard = std::make_shared<SimKeyboard>(options, clock.Get());
        // Both sessions share one keyboard, so the pacing slots are counted across both lines.
        SimSession first(keyboard);
        SimSession second(keyboard);
        // A report the keyboard ignores (not report id 1) still takes a slot,
        // so the command after it, on another line, is taken a slot later.
        Report ignored = test::Command(0x02);
        // Report id 2 instead of 1.
        ignored[0] = 0x02;
        ASSERT_EQ(first.Write(ignored), IoResult::Ok);
        ASSERT_EQ(second.Write(test::Command(0x02)), IoResult::Ok);
        Report answer;
        // Unpaced, the answer on the second line is due at once. Paced, it waits for the slot 1 ms
        // after the ignored report.
        EXPECT_EQ(second.Read(answer, milliseconds(0)) == IoResult::Ok, !pace);
        clock.now += milliseconds(1);
        EXPECT_EQ(second.Read(answer, milliseconds(0)) == IoResult::Ok, pace);
    }
}

TEST(SimSessionTest, TimedUnsolicitedCountArrivesUnasked) {
    SimOptions options;
    options.initialCount = 77;
    // This uses the real clock: the read below blocks until the first timed count arrives, bounded
    // by kSafety.
    options.faults.unsolicitedEvery = std::chrono::milliseconds(1);
    SimSession session(std::make_shared<SimKeyboard>(options));
    Report report;
    ASSERT_EQ(session.Read(report, kSafety), IoResult::Ok);
    EXPECT_EQ(report[1], 0x02);
    // Byte 4 holds the low byte of the count, and 77 fits in it whole.
    EXPECT_EQ(report[4], 77);
}

TEST(SimSessionTest, CloseWakesABlockedReader) {
    SimSession session(std::make_shared<SimKeyboard>());
    // The close may come before or after the read starts waiting. Both orders must end in Gone.
    std::thread closer([&] { session.Close(); });
    Report report;
    // Either the reader was already waiting and is woken, or it sees the close.
    EXPECT_EQ(session.Read(report, kSafety), IoResult::Gone);
    closer.join();
}

TEST(SimTransportTest, ListsAndOpensTheKeyboardWhilePlugged) {
    SimOptions options;
    // The first report unplugs the keyboard: the write is still taken, but the read then reports
    // the line gone.
    options.faults.unplugAfter = 1;
    auto keyboard = std::make_shared<SimKeyboard>(options);
    auto transport = MakeSimulatedTransport(keyboard);

    const std::vector<HidInterfaceInfo> found = transport->Enumerate();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, kSimInterfacePath);
    EXPECT_EQ(found[0].vendorId, 0xBCC4);
    EXPECT_EQ(found[0].productId, 0x1050);
    EXPECT_EQ(found[0].version, 0x0100);
    // A path the listing does not contain is refused.
    EXPECT_EQ(transport->Open("sim:1"), nullptr);

    auto connection = transport->Open(kSimInterfacePath);
    ASSERT_NE(connection, nullptr);
    ASSERT_EQ(connection->Write(test::Command(0x02)), IoResult::Ok);
    Report report;
    EXPECT_EQ(connection->Read(report, kSafety), IoResult::Gone);
    EXPECT_TRUE(transport->Enumerate().empty());
    EXPECT_EQ(transport->Open(kSimInterfacePath), nullptr);

    // After a replug the keyboard is listed again.
    keyboard->Replug();
    EXPECT_EQ(transport->Enumerate().size(), 1u);
}

TEST(SimTransportTest, SeveralKeyboardsEachKeepTheirOwnState) {
    // Three keyboards with default options. Serial numbers count from SIM0001.
    const auto keyboards = MakeSimulatedKeyboards(std::vector<SimOptions>(3));
    auto transport = MakeSimulatedTransport(keyboards);
    const std::vector<HidInterfaceInfo> found = transport->Enumerate();
    ASSERT_EQ(found.size(), 3u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].path, SimInterfacePath(i));
        EXPECT_EQ(found[i].serialNumber, "SIM000" + std::to_string(i + 1));
    }
    auto connection = transport->Open("sim:1");
    ASSERT_NE(connection, nullptr);
    // Sleep-time command: after 0xAA come the low and high bytes, so 0x60 0xEA sets 0xEA60 =
    // 60000. Only the keyboard opened as "sim:1" changes; the other two keep 300000.
    ASSERT_EQ(connection->Write(test::Command(0x04, {0xAA, 0x60, 0xEA})), IoResult::Ok);
    Report report;
    ASSERT_EQ(connection->Read(report, kSafety), IoResult::Ok);
    EXPECT_EQ(keyboards[0]->SleepTime(), 300000u);
    EXPECT_EQ(keyboards[1]->SleepTime(), 60000u);
    EXPECT_EQ(keyboards[2]->SleepTime(), 300000u);
}

TEST(SimTransportTest, AnswersCrossThreadsInOrder) {
    auto transport = MakeSimulatedTransport(std::make_shared<SimKeyboard>());
    auto connection = transport->Open(kSimInterfacePath);
    ASSERT_NE(connection, nullptr);
    constexpr int kReports = 50;
    // The writer thread and the reading loop below run at the same time.
    std::thread writer([&] {
        for (int i = 0; i < kReports; ++i) {
            // Sleep times 0, 1, 2, ... make every answer distinct.
            Report write = test::Command(0x04, {0xAA, static_cast<std::uint8_t>(i)});
            EXPECT_EQ(connection->Write(write), IoResult::Ok);
        }
    });
    for (int i = 0; i < kReports; ++i) {
        Report report;
        if (connection->Read(report, kSafety) != IoResult::Ok) {
            ADD_FAILURE() << "answer " << i << " missing";
            break;
        }
        // Answer i carries i in byte 4, so any answer lost or out of order shows up here.
        EXPECT_EQ(report[4], i);
    }
    writer.join();
}

}  // namespace
}  // namespace lumora
