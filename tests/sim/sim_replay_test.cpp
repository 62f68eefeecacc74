#include "sim/sim_replay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "device/report_frame.h"
#include "device/wire_trace.h"
#include "sim_test_support.h"

namespace lumora {
namespace {

using test::Command;
using test::Data;

Report Answer(std::uint8_t code, std::uint8_t value = 0) {
    Report report{};
    report[0] = 1;
    report[1] = code;
    report[2] = 1;
    report[4] = value;
    return report;
}

std::string Line(char direction, const Report& report) {
    return WireTrace::FormatLine(direction, report) + "\n";
}

// A recorded session: an unasked report before it, handshake with the text
// hidden, count 42, leave.
std::string RecordedSession() {
    return "# client connected\n" + Line('<', Answer(CMD_READ_COUNT, 7)) +
           Line('>', HandshakeCommand()) + Line('<', Answer(CMD_HANDSHAKE)) + "# " +
           std::string(kHiddenHandshakeNote) + "\r\n" + Line('<', Answer(CMD_HANDSHAKE)) +
           Line('>', PlainCommand(CMD_READ_COUNT)) + Line('<', Answer(CMD_READ_COUNT, 42)) +
           Line('>', PlainCommand(CMD_LEAVE)) + Line('<', Answer(CMD_LEAVE));
}

struct Step {
    Report sent;
    std::vector<Report> answers;  // empty: unanswered
};

struct ReplayCase {
    const char* name;
    std::vector<Step> steps;
};

const Report kOtherText = Data("Another-Text14");

const ReplayCase kReplayCases[] = {
    {"TheRecordedSession",
     {{HandshakeCommand(), {Answer(CMD_HANDSHAKE)}},
      {kOtherText, {Answer(CMD_HANDSHAKE)}},
      {PlainCommand(CMD_READ_COUNT), {Answer(CMD_READ_COUNT, 42)}},
      {PlainCommand(CMD_LEAVE), {Answer(CMD_LEAVE)}}}},
    {"ACommandOutOfOrderIsFoundByItsCode",
     {{PlainCommand(CMD_LEAVE), {Answer(CMD_LEAVE)}},
      {PlainCommand(CMD_READ_COUNT), {Answer(CMD_READ_COUNT, 42)}}}},
    {"ASecondSessionStartsFromTheTopAgain",
     {{PlainCommand(CMD_LEAVE), {Answer(CMD_LEAVE)}},
      {HandshakeCommand(), {Answer(CMD_HANDSHAKE)}},
      {kOtherText, {Answer(CMD_HANDSHAKE)}}}},
    {"ACommandNeverRecordedGetsNoAnswer", {{PlainCommand(CMD_READ_VERSION), {}}}},
    {"TextWithoutAHandshakeCommandGetsNoAnswer", {{kOtherText, {}}}},
};

class Replay : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, AnswersAsRecorded) {
    std::istringstream trace(RecordedSession());
    std::string error;
    std::optional<SimReplay> replay = SimReplay::Read(trace, error);
    ASSERT_TRUE(replay) << error;
    for (const Step& step : GetParam().steps) {
        std::vector<Report> answers;
        EXPECT_EQ(replay->Answer(step.sent, answers), !step.answers.empty());
        EXPECT_EQ(answers, step.answers);
    }
}

INSTANTIATE_TEST_SUITE_P(Sim, Replay, testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadTraceCase {
    const char* name;
    std::string text;
    const char* error;
};

const BadTraceCase kBadTraces[] = {
    {"ShortReport", "# start\n> 01 02 00\n", "line 2 is neither a note nor a report"},
    {"NotHex",
     Line('>', Command(CMD_LEAVE)) + "< 01 0f zz 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n",
     "line 2 is neither"},
    {"NoDirection", "? 01 0f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10\n", "line 1 is neither"},
    {"OnlyAnswers", "# start\n" + Line('<', Answer(CMD_LEAVE)), "no report to the keyboard"},
};

class BadTrace : public testing::TestWithParam<BadTraceCase> {};

TEST_P(BadTrace, IsRefusedWithItsReason) {
    std::istringstream trace(GetParam().text);
    std::string error;
    EXPECT_FALSE(SimReplay::Read(trace, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Sim, BadTrace, testing::ValuesIn(kBadTraces),
                         [](const auto& info) { return std::string(info.param.name); });

// A keyboard that replays: faults still apply, and what it cannot answer is
// named without the report's data, which may be the handshake text.
TEST(ReplayKeyboard, NamesWhatItCannotAnswerWithoutItsData) {
    std::istringstream trace(RecordedSession());
    std::string error;
    std::optional<SimReplay> replay = SimReplay::Read(trace, error);
    ASSERT_TRUE(replay) << error;
    SimOptions options;
    options.faults.silentReport = 2;
    SimKeyboard keyboard(options);
    std::ostringstream unanswered;
    keyboard.AnswerFrom(ReplayAnswers(std::move(*replay), unanswered));
    EXPECT_EQ(test::Send(keyboard, PlainCommand(CMD_READ_COUNT)),
              std::vector{Answer(CMD_READ_COUNT, 42)});
    EXPECT_TRUE(test::Send(keyboard, PlainCommand(CMD_LEAVE)).empty());
    EXPECT_TRUE(test::Send(keyboard, PlainCommand(CMD_READ_VERSION)).empty());
    EXPECT_TRUE(test::Send(keyboard, kOtherText).empty());
    EXPECT_EQ(unanswered.str(),
              "lumora-sim: the trace holds nothing that answers command 0x11; no answer sent.\n"
              "lumora-sim: the trace holds nothing that answers a data report; no answer sent.\n");
}

}  // namespace
}  // namespace lumora
