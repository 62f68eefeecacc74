// The options every program shares, asked of the built programs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// `status` is the expected exit status. An empty outBegins means standard output must be empty.
struct OptionCase {
    const char* name;
    const char* program;
    const char* option;
    int status;
    const char* outBegins;  // what standard output begins with
};

// The build defines these as paths to the built programs.
constexpr char kCtl[] = LUMORACTL_EXECUTABLE;
constexpr char kSim[] = LUMORA_SIM_EXECUTABLE;
constexpr char kApp[] = LUMORA_EXECUTABLE;

// A bad option gives status 2 for lumoractl and lumora-sim, but 1 for lumora. Only lumora also
// accepts -v for its version.
const OptionCase kCases[] = {
    {"CtlShortHelp", kCtl, "-h", 0, "Usage: lumoractl"},
    {"CtlHelp", kCtl, "--help", 0, "Usage: lumoractl"},
    {"CtlShortVersion", kCtl, "-V", 0, "lumoractl "},
    {"CtlVersion", kCtl, "--version", 0, "lumoractl "},
    {"CtlBadOption", kCtl, "--fast", 2, ""},
    {"SimShortHelp", kSim, "-h", 0, "Usage: lumora-sim"},
    {"SimHelp", kSim, "--help", 0, "Usage: lumora-sim"},
    {"SimShortVersion", kSim, "-V", 0, "lumora-sim "},
    {"SimVersion", kSim, "--version", 0, "lumora-sim "},
    {"SimBadOption", kSim, "--fast", 2, ""},
    {"AppShortHelp", kApp, "-h", 0, "Usage: "},
    {"AppHelp", kApp, "--help", 0, "Usage: "},
    {"AppShortVersion", kApp, "-V", 0, "lumora "},
    {"AppVersion", kApp, "--version", 0, "lumora "},
    {"AppOldShortVersion", kApp, "-v", 0, "lumora "},
    {"AppBadOption", kApp, "--fast", 1, ""},
};

class ProgramOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(ProgramOptions, StatusAndBeginningOfOutput) {
    const OptionCase& c = GetParam();
    // lumora refuses a bad option once its window system is up; printing needs none.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen ") + c.program +
        " " + c.option + " 2>/dev/null";
    // Standard error is discarded, so only standard output is compared.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // fread returns 0 at end of output, which ends the loop.
    while (const std::size_t n = std::fread(buffer, 1, sizeof(buffer), pipe)) {
        out.append(buffer, n);
    }
    const int status = pclose(pipe);
    // WEXITSTATUS means something only after a normal exit, so a crash fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_TRUE(out.starts_with(c.outBegins)) << out;
    // starts_with("") matches any output, so this check is what demands empty output when
    // outBegins is empty.
    EXPECT_EQ(out.empty(), *c.outBegins == '\0') << out;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptions, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
