#include "device/wire_trace.h"

#include <gtest/gtest.h>

#include <fstream>

#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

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
    // The handshake text never reaches the trace.
    EXPECT_EQ(Lines(tracePath), (std::vector<std::string>{
                                    "# start",
                                    "> 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03",
                                    "< 01 02 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                    "> 01 01 0e 00 00 00 00 00 00 00 00 00 00 00 00 00 10",
                                    "< 01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                    "> 01 ** ** ** ** ** ** ** ** ** ** ** ** ** ** 00 00",
                                    "< 01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                }));
}

// Only the data report after an accepted handshake command is masked: a
// refused command is followed by no handshake text.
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
