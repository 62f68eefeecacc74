// lumoractl metrics: the Prometheus text exposition of the keyboards, checked
// by promtool when the build found it, and its file replaced whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/metrics_command.h"
#include "cli/metrics_exposition.h"
#include "own_program_folder.h"
#include "sim_fleet.h"

namespace lumora {
namespace {

// The second simulated keyboard refuses the handshake text.
SimOptions Silent() {
    SimOptions options;
    // Only the handshake text differs from a default SimOptions. The second keyboard of the fleet
    // therefore gets no further than the handshake and appears in the exposition only as lumora_up
    // 0.
    options.handshakeText = "NotTheRightOne";
    return options;
}

// This is the whole metrics file the two-keyboard fleet must produce. Each family has its HELP and
// TYPE lines before its samples. SIM0001 has one sample in every family. SIM0002, which refused
// the handshake, has only its lumora_up line. The location label stays empty for both.
constexpr char kExposition[] =
    "# HELP lumora_up 1 when the keyboard answered the handshake and every read, 0 when it is "
    "missing, refused or did not answer.\n"
    "# TYPE lumora_up gauge\n"
    "lumora_up{serial=\"SIM0001\",location=\"\"} 1\n"
    "lumora_up{serial=\"SIM0002\",location=\"\"} 0\n"
    "# HELP lumora_touches_total Touches the keyboard counted since its count was last reset.\n"
    "# TYPE lumora_touches_total counter\n"
    "lumora_touches_total{serial=\"SIM0001\",location=\"\"} 0\n"
    "# HELP lumora_sleep_time_seconds Time without a touch after which the keyboard goes to "
    "sleep.\n"
    "# TYPE lumora_sleep_time_seconds gauge\n"
    "lumora_sleep_time_seconds{serial=\"SIM0001\",location=\"\"} 300\n"
    "# HELP lumora_firmware_info The firmware of each module (bluetooth, mainboard): its "
    "identity as the tool shows it, its type and its version; always 1.\n"
    "# TYPE lumora_firmware_info gauge\n"
    "lumora_firmware_info{serial=\"SIM0001\",location=\"\",module=\"bluetooth\","
    "identity=\"0001020342540107\",type=\"425401\",version=\"0001020307\"} 1\n"
    "lumora_firmware_info{serial=\"SIM0001\",location=\"\",module=\"mainboard\","
    "identity=\"000102034501a20a\",type=\"4501a2\",version=\"000102030a\"} 1\n";

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

class MetricsTest : public test::OwnProgramFolder {
protected:
    // Each call builds a new fleet of a default keyboard and a Silent one. `all` selects every
    // keyboard, and textfile is the only output path. m_stop is passed in, so a test can cancel
    // before calling.
    int RunOnFleet(const std::filesystem::path& textfile) {
        const test::SimFleet fleet({SimOptions(), Silent()});
        CtlArguments arguments;
        arguments.all = true;
        return RunMetrics(fleet.Source(), arguments, {textfile}, m_stop, m_out, m_err);
    }

    // This starts out not cancelled. NothingIsWrittenOnceStopped cancels it before RunOnFleet.
    CancelToken m_stop;
};

TEST_F(MetricsTest, EveryKeyboardIsALineAndTheSilentOneIsDown) {
    const std::filesystem::path textfile = m_folder.path() / "lumora.prom";
    // Status 1 comes from the one keyboard that failed, yet the file is still written. Nothing
    // goes to standard output because the metrics go only to the file.
    EXPECT_EQ(RunOnFleet(textfile), 1);
    EXPECT_EQ(FileText(textfile), kExposition);
    EXPECT_EQ(m_out.str(), "");
    // The error names the source and index ("sim:1", the second keyboard) and then its serial.
    EXPECT_TRUE(m_err.str().starts_with("sim:1 SIM0002: ")) << m_err.str();
}

// The file for the simulated keyboards, and a keyboard whose labels need
// every escape.
TEST_F(MetricsTest, PromtoolAcceptsTheExposition) {
#ifndef LUMORA_PROMTOOL
    GTEST_SKIP() << "promtool was not found when the build was configured.";
#else
    const std::filesystem::path fleetFile = m_folder.path() / "lumora.prom";
    // The status is ignored here; only the file's contents go to promtool.
    RunOnFleet(fleetFile);
    const std::filesystem::path escapedFile = m_folder.path() / "escaped.prom";
    // This is a single keyboard whose serial holds a quote, a backslash and a newline, with the
    // location "1-2.4", so that promtool sees every label escape.
    std::ofstream(escapedFile) << MetricsExposition({{"ward \"B\"\\2\n", "1-2.4", {}}});
    for (const std::filesystem::path& file : {fleetFile, escapedFile}) {
        // promtool reads the file on standard input, with its error output merged into the pipe.
        // Any warning therefore makes `said` non-empty and fails the check below.
        const std::string command = LUMORA_PROMTOOL " check metrics < '" + file.string() + "' 2>&1";
        FILE* promtool = ::popen(command.c_str(), "r");
        ASSERT_NE(promtool, nullptr);
        std::string said;
        char piece[256];
        // fgets returns at most 255 characters per call, so the loop gathers all of the output,
        // however long.
        while (std::fgets(piece, sizeof(piece), promtool) != nullptr) {
            said += piece;
        }
        // pclose gives the shell's status, which is 0 only when promtool accepted the file.
        EXPECT_EQ(::pclose(promtool), 0) << file << ": " << said;
        EXPECT_EQ(said, "") << file;
    }
#endif
}

TEST_F(MetricsTest, AFileThatCannotBeWrittenIsASentence) {
    const std::filesystem::path notAFolder = m_folder.path() / "plain";
    // A plain file takes the name of the would-be folder, so no file can be created beneath it.
    std::ofstream(notAFolder) << "x";
    EXPECT_EQ(RunOnFleet(notAFolder / "lumora.prom"), 1);
    EXPECT_NE(m_err.str().find("The metrics file " + (notAFolder / "lumora.prom").string() +
                               " cannot be written.\n"),
              std::string::npos)
        << m_err.str();
}

TEST_F(MetricsTest, NothingIsWrittenOnceStopped) {
    const std::filesystem::path textfile = m_folder.path() / "lumora.prom";
    // The run is cancelled before it starts. Status 1, together with the missing file, shows that
    // not even a partial file is left.
    m_stop.Cancel();
    EXPECT_EQ(RunOnFleet(textfile), 1);
    EXPECT_FALSE(std::filesystem::exists(textfile));
}

TEST(MetricsLabelTest, EscapesAsTheTextFormatDemands) {
    // A serial with nothing special passes through unchanged. A quote, a backslash and a newline
    // each become a backslash escape.
    const std::pair<const char*, const char*> cases[] = {
        {"LK2301-0042", "LK2301-0042"},
        {"a\"b", "a\\\"b"},
        {"a\\b", "a\\\\b"},
        {"two\nlines", "two\\nlines"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(LabelValue(text), escaped) << text;
    }
}

// The collector refuses a file that repeats a series.
TEST(MetricsExpositionTest, KeyboardsWithTheSameLabelsAreOneLine) {
    // The first two keyboards share empty serial and location labels and must give a single
    // lumora_up line. The "1-2" keyboard follows, and then a '#', the next family's HELP. That '#'
    // proves no third lumora_up line was written. All three read 0 because none answered.
    const std::string text = MetricsExposition({{"", "", {}}, {"", "", {}}, {"", "1-2", {}}});
    EXPECT_NE(text.find("lumora_up{serial=\"\",location=\"\"} 0\n"
                        "lumora_up{serial=\"\",location=\"1-2\"} 0\n#"),
              std::string::npos)
        << text;
}

// These go through Run with full command words rather than RunOnFleet, so argument parsing is what
// gets checked.
TEST_F(MetricsTest, UsageMistakes) {
    // With --json among the words, the usage error is answered as JSON too.
    const struct {
        std::vector<std::string> args;
        const char* reason;
        const char* out;
    } cases[] = {
        {{"--simulate", "metrics", "--json"},
         "--json does not apply",
         "{\n    \"error\": {\n        \"message\": \"metrics writes the Prometheus text format; "
         "--json does not apply to it.\",\n        \"reason\": \"usage\"\n    }\n}\n"},
        {{"--simulate", "metrics", "--textfile"}, "--textfile needs the path", ""},
        {{"--simulate", "metrics", "now"}, "metrics takes only --textfile PATH, not 'now'.", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), kCtlUsageError);
        EXPECT_NE(m_err.str().find(c.reason), std::string::npos) << m_err.str();
        // Only the --json case writes to standard output, where the usage error appears as JSON;
        // the others leave it empty.
        EXPECT_EQ(m_out.str(), c.out);
    }
}

}  // namespace
}  // namespace lumora
