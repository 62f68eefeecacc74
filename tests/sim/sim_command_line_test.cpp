#include "sim/sim_command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace lumora {
namespace {

bool Parse(std::vector<const char*> arguments, SimCommandLine& line, std::string& error) {
    arguments.insert(arguments.begin(), "lumora-sim");
    return ParseSimCommandLine(static_cast<int>(arguments.size()), arguments.data(), line, error);
}

// A switch takes no value, so the argument after it is read on its own.
TEST(SimCommandLineTest, PaceIsASwitch) {
    struct Case {
        const char* name;
        std::vector<const char*> arguments;
        bool parsed;
        bool pace;
    };
    const Case cases[] = {
        {"before an option", {"--listen", "unix:/tmp/k", "--pace", "--latency", "3"}, true, true},
        {"first", {"--pace", "--listen", "unix:/tmp/k"}, true, true},
        {"absent", {"--listen", "unix:/tmp/k"}, true, false},
        {"with a value", {"--listen", "unix:/tmp/k", "--pace=1"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimCommandLine line;
        std::string error;
        ASSERT_EQ(Parse(c.arguments, line, error), c.parsed) << error;
        EXPECT_EQ(line.options.pace, c.pace);
    }
    EXPECT_NE(SimUsage().find("  --pace\n"), std::string::npos);
}

TEST(SimCommandLineTest, AcknowledgementFaults) {
    struct Case {
        std::vector<const char*> arguments;
        bool parsed;
        std::uint32_t silentAck;
        bool countBeforeAck;
    };
    const Case cases[] = {
        {{"--silent-ack", "2"}, true, 2, false},     {{"--silent-ack=0"}, true, 0, false},
        {{"--silent-ack", "x"}, false, 0, false},    {{"--count-before-ack"}, true, 0, true},
        {{"--count-before-ack=1"}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--listen", "unix:/tmp/k"});
        SimCommandLine line;
        std::string error;
        ASSERT_EQ(Parse(arguments, line, error), c.parsed) << error;
        EXPECT_EQ(line.options.faults.silentAck, c.silentAck);
        EXPECT_EQ(line.options.faults.countBeforeAck, c.countBeforeAck);
    }
    EXPECT_NE(SimUsage().find("  --silent-ack K\n"), std::string::npos);
    EXPECT_NE(SimUsage().find("  --count-before-ack\n"), std::string::npos);
}

// Options after --keyboard K apply to keyboard K only, over those for all.
TEST(SimCommandLineTest, KeyboardsHaveTheirOwnOptions) {
    struct Case {
        const char* name;
        std::vector<const char*> arguments;
        bool parsed;
        std::vector<std::uint32_t> rejectBlock;  // of each keyboard
    };
    const Case cases[] = {
        {"one by default", {}, true, {0}},
        {"one of three",
         {"--keyboards", "3", "--keyboard", "2", "--reject-block", "2"},
         true,
         {0, 2, 0}},
        {"own over all",
         {"--reject-block=1", "--keyboards", "2", "--keyboard", "2", "--reject-block", "3"},
         true,
         {1, 3}},
        {"no such keyboard", {"--keyboards", "2", "--keyboard", "3", "--pace"}, false, {}},
        {"keyboard zero", {"--keyboard", "0"}, false, {}},
        {"as many as a ward", {"--keyboards", "64"}, true, std::vector<std::uint32_t>(64)},
        {"too many", {"--keyboards", "65"}, false, {}},
        {"state for all only", {"--keyboards", "2", "--keyboard", "1", "--state", "f"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--listen", "unix:/tmp/k"});
        SimCommandLine line;
        std::string error;
        ASSERT_EQ(Parse(arguments, line, error), c.parsed) << error;
        std::vector<std::uint32_t> rejectBlock;
        for (const SimOptions& options : line.keyboardOptions) {
            rejectBlock.push_back(options.faults.rejectBlock);
        }
        EXPECT_EQ(rejectBlock, c.rejectBlock);
    }
}

// Arguments are read in the order given: the first mistake is the one told,
// and --help or --version before it ends reading.
TEST(SimCommandLineTest, TellsTheFirstMistake) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;  // empty: parsed
    };
    const Case cases[] = {
        {{"--fast=3", "--count", "x"}, "Unknown option --fast."},
        {{"--count", "x", "--fast"}, "Option --count does not accept \"x\" (expected N)."},
        {{"-x"}, "Unexpected argument \"-x\"."},
        {{"--listen", "unix:/tmp/k", "extra", "--fast"}, "Unexpected argument \"extra\"."},
        {{"--listen", "unix:/tmp/k", "--count"}, "Option --count needs a value."},
        {{"--keyboard"}, "Option --keyboard needs a keyboard number from 1."},
        {{"--version=2"}, "Option --version takes no value."},
        {{"--count", "1"}, "Missing --listen unix:PATH."},
        {{"--help", "--fast"}, ""},
        {{"--count", "x", "-V"}, "Option --count does not accept \"x\" (expected N)."},
        {{"--handshake", "-abcdefghijklm", "--listen", "unix:/tmp/k"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        SimCommandLine line;
        std::string error;
        EXPECT_EQ(Parse(c.arguments, line, error), *c.error == '\0');
        EXPECT_EQ(error, c.error);
    }
}

TEST(SimCommandLineTest, EachKeyboardGetsANumberedPath) {
    EXPECT_EQ(NumberedPath("/run/kbd.sock", 1, 1), "/run/kbd.sock");
    EXPECT_EQ(NumberedPath("/run/kbd.sock", 2, 3),
              (std::filesystem::path("/run") / "kbd-2.sock").string());
    EXPECT_EQ(NumberedPath("state", 1, 2), "state-1");
}

}  // namespace
}  // namespace lumora
