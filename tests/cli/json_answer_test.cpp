// lumoractl --json: each command's result as fields, each failure as a
// reason word, parsed as a script would parse them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/ctl_arguments.h"
#include "cli/keyboard_command.h"
#include "cli/targets_run.h"
#include "own_program_folder.h"
#include "sim_fleet.h"

namespace lumora {
namespace {

using JsonAnswer = test::OwnProgramFolder;
using Pointer = nlohmann::json::json_pointer;

// A command on one simulated keyboard, or on the --device path device: on
// success the field at pointer in the keyboard's "result" holds value; on
// failure "reason" holds it.
struct KeyboardCase {
    const char* name;
    std::vector<std::string> words;
    SimOptions keyboard;
    const char* pointer;  // "" on failure
    nlohmann::json value;
    const char* device = nullptr;
};

SimOptions Faulty(void (*fault)(SimOptions&)) {
    SimOptions options;
    fault(options);
    return options;
}

const KeyboardCase kKeyboardCases[] = {
    {"Count", {"count"}, {}, "/count", 0},
    {"Reset", {"reset"}, {}, "/reset", true},
    {"SleepGet", {"sleep", "get"}, {}, "/sleepTime", 300000},
    {"SleepSet", {"sleep", "set", "60000"}, {}, "/sleepTime", 60000},
    {"Rename", {"rename", "Ward 3"}, {}, "/renamed", true},
    {"VersionIdentity", {"version"}, {}, "/modules/mainboard/identity", "000102034501a20a"},
    {"VersionType", {"version"}, {}, "/modules/bluetooth/type", "425401"},
    {"UpdateFindsNothing", {"update", "--auto", "."}, {}, "/sent", nullptr},
    {"WrongHandshakeText",
     {"count"},
     Faulty([](SimOptions& o) { o.handshakeText = "NotTheRightOne"; }),
     "",
     "handshake"},
    {"OneVersionReport",
     {"version"},
     Faulty([](SimOptions& o) { o.faults.oneVersionReport = true; }),
     "",
     "no-answer"},
    // Gone once it has taken the count request, the third report after the handshake's two.
    {"Unplugged",
     {"count"},
     Faulty([](SimOptions& o) { o.faults.unplugAfter = 3; }),
     "",
     "unplugged"},
    {"DeviceNotFound", {"count"}, {}, "", "not-found", "sim:7"},
};

class KeyboardCases : public JsonAnswer, public testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardCases, ResultFieldsOrReasonWord) {
    const KeyboardCase& c = GetParam();
    const test::SimFleet fleet({c.keyboard});
    KeyboardCommand command;
    std::string error;
    ASSERT_TRUE(ParseKeyboardCommand(c.words, false, command, error)) << error;
    CtlArguments arguments;
    arguments.json = true;
    if (c.device != nullptr) {
        arguments.devices = {c.device};
    }
    const bool success = *c.pointer != '\0';

    EXPECT_EQ(RunOnTargets(fleet.Source(), arguments, command, m_out, m_err), success ? 0 : 1);
    const nlohmann::json answer = nlohmann::json::parse(m_out.str());
    ASSERT_EQ(answer.size(), 1u) << m_out.str();
    const nlohmann::json& keyboard = answer[0];
    EXPECT_EQ(keyboard["ok"], success) << m_out.str();
    if (success) {
        const Pointer pointer(c.pointer);
        const nlohmann::json& result = keyboard["result"];
        EXPECT_EQ(result.contains(pointer) ? result.at(pointer) : nullptr, c.value) << m_out.str();
        EXPECT_EQ(keyboard["reason"], "");
    } else {
        EXPECT_EQ(keyboard["reason"], c.value) << m_out.str();
        EXPECT_NE(keyboard["error"], "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, KeyboardCases, testing::ValuesIn(kKeyboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole command line: its exit status and, at pointer in what stdout
// holds, value.
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* pointer;
    nlohmann::json value;
};

const LineCase kLineCases[] = {
    {"Where", {"--json", "where"}, 0, "/result/why", "override"},
    {"LayoutList", {"--json", "layout", "list"}, 0, "/result/layouts/11/name", "USA"},
    {"TextList", {"--json", "text", "list"}, 0, "/result/texts/49/row", 49},
    {"ShortcutList", {"--json", "shortcut", "list"}, 0, "/result/shortcuts/0/row", 0},
    {"TextSet", {"--json", "text", "set", "3", "Hello"}, 0, "/result/text", "Hello"},
    {"OutputStays", {"--json", "--simulate", "count"}, 0, "/0/output", "Touch count: 0\n"},
    {"DetailsSplitIdentities",
     {"--json", "--simulate", "list", "--details"},
     0,
     "/0/modules/mainboard/version",
     "000102030a"},
    {"ImageMissing", {"--json", "image", "show", "nothing.bin"}, 1, "/error/reason", "file"},
    {"ProfileMissing", {"--json", "profile", "show", "nothing.json"}, 1, "/error/reason", "file"},
    {"UnknownSerial",
     {"--json", "--simulate=2", "--serial", "SIM0009", "count"},
     1,
     "/error/reason",
     "not-found"},
    {"UsageError", {"--json", "frobnicate"}, kCtlUsageError, "/error/reason", "usage"},
    {"UsageMessage",
     {"--json", "count", "--serial"},
     kCtlUsageError,
     "/error/message",
     "--serial needs a serial number (see lumoractl list --details)."},
};

class LineCases : public JsonAnswer, public testing::WithParamInterface<LineCase> {};

TEST_P(LineCases, StdoutIsJsonWithTheField) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Run(c.args), c.status) << m_err.str();
    const nlohmann::json answer = nlohmann::json::parse(m_out.str(), nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << m_out.str();
    const Pointer pointer(c.pointer);
    EXPECT_EQ(answer.contains(pointer) ? answer.at(pointer) : nullptr, c.value) << m_out.str();
}

INSTANTIATE_TEST_SUITE_P(Cli, LineCases, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
