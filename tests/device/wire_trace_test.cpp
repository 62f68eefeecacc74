#include "device/wire_trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::istringstream text(Contents(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The text as a trace line spells it: lowercase hex pairs, one space apart.
std::string HexPairs(std::string_view text) {
    Report report{};
    std::copy(text.begin(), text.end(), report.begin());
    return WireTrace::FormatLine('>', report).substr(2, 3 * text.size() - 1);
}

const std::string kHiddenLine = "# " + std::string(kHiddenHandshakeNote);

TEST_F(LinkTest, TracingTransportWritesOneLinePerReportBothWays) {
    const std::filesystem::path tracePath = m_folder / "trace.txt";
    {
        WireTrace trace;
        ASSERT_TRUE(trace.Open(tracePath.string()));
        trace.Note("start");
        DeviceLink link(std::make_unique<TracingTransport>(
            MakeFakeTransport(m_keyboard, {KeyboardInterface(kKeyboardPath)}), trace));
        link.FindDevice();
        ASSERT_TRUE(link.SendPlainCommand(CMD_READ_COUNT));
        ASSERT_TRUE(link.Handshake());
    }
    // The report with the handshake text is a note; its answer stays.
    EXPECT_EQ(Lines(tracePath), (std::vector<std::string>{
                                    "# start",
                                    "> 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03",
                                    "< 01 02 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                    "> 01 01 0e 00 00 00 00 00 00 00 00 00 00 00 00 00 10",
                                    "< 01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                    kHiddenLine,
                                    "< 01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                }));
}

// The text never depends on the order in which answers turn up, and is shown
// only when asked for.
struct SecretCase {
    const char* name;
    bool show;
    bool countReportFirst;  // an unasked count report comes before each answer
};

const SecretCase kSecretCases[] = {
    {"Hidden", false, false},
    {"HiddenBehindAnUnaskedReport", false, true},
    {"ShownWhenAsked", true, false},
};

class TraceSecret : public LinkTest, public testing::WithParamInterface<SecretCase> {};

TEST_P(TraceSecret, HandshakeTextAppearsOnlyWhenAsked) {
    const SecretCase& c = GetParam();
    if (c.countReportFirst) {
        m_keyboard->SetResponder([tracker = CommandTracker()](const Report& r) mutable {
            return std::vector{Frame({0x01, CMD_READ_COUNT, 0x01}),
                               Frame({0x01, tracker.CodeOf(r), 0x01})};
        });
    }
    const std::filesystem::path tracePath = m_folder / "trace.txt";
    {
        WireTrace trace;
        ASSERT_TRUE(trace.Open(tracePath.string()));
        if (c.show) {
            trace.ShowHandshakeText();
        }
        DeviceLink link(std::make_unique<TracingTransport>(
            MakeFakeTransport(m_keyboard, {KeyboardInterface(kKeyboardPath)}), trace));
        link.SetTrace(&trace);
        link.FindDevice();
        ASSERT_TRUE(link.Handshake());
    }
    const std::string text = Contents(tracePath);
    EXPECT_EQ(text.find(HexPairs(kTestHandshake)) != std::string::npos, c.show) << text;
    EXPECT_EQ(text.find(kHiddenLine) == std::string::npos, c.show) << text;
    for (const std::string& message : m_debug.messages()) {
        EXPECT_EQ(message.find(kTestHandshake), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Trace, TraceSecret, testing::ValuesIn(kSecretCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two clients of one keyboard share a trace (as in lumora-sim): another
// client's report between a handshake command and its text changes nothing.
TEST_F(LinkTest, HandshakeTextOfOneOfTwoClientsSharingTheTraceIsHidden) {
    const std::filesystem::path tracePath = m_folder / "trace.txt";
    {
        WireTrace trace;
        ASSERT_TRUE(trace.Open(tracePath.string()));
        TracingTransport transport(
            MakeFakeTransport(m_keyboard, {KeyboardInterface(kKeyboardPath)}), trace);
        std::unique_ptr<HidConnection> first = transport.Open(kKeyboardPath);
        std::unique_ptr<HidConnection> second = transport.Open(kKeyboardPath);
        ASSERT_EQ(first->Write(HandshakeCommand()), IoResult::Ok);
        ASSERT_EQ(second->Write(PlainCommand(CMD_READ_COUNT)), IoResult::Ok);
        ASSERT_EQ(first->Write(HandshakeData(kTestHandshake)), IoResult::Ok);
    }
    EXPECT_EQ(Lines(tracePath).back(), kHiddenLine);
}

// Only a report after a handshake command can carry the text: the report
// after a refused one is shown.
TEST_F(LinkTest, TraceShowsTheReportAfterARefusedHandshakeCommand) {
    const std::filesystem::path tracePath = m_folder / "trace.txt";
    {
        WireTrace trace;
        ASSERT_TRUE(trace.Open(tracePath.string()));
        DeviceLink link(std::make_unique<TracingTransport>(
            MakeFakeTransport(m_keyboard, {KeyboardInterface(kKeyboardPath)}), trace));
        link.FindDevice();
        m_keyboard->SetResponder([](const Report& r) {
            return std::vector{Frame({0x01, r[1], std::uint8_t(r[1] == CMD_HANDSHAKE ? 0 : 1)})};
        });
        ASSERT_FALSE(link.Handshake());
        ASSERT_TRUE(link.LeaveDevice());
    }
    const std::vector<std::string> lines = Lines(tracePath);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[lines.size() - 2], "> 01 0f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10");
}

}  // namespace
}  // namespace lumora::test
