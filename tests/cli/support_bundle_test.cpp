// The support bundle and the wire trace keep the handshake text to themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "device/keyboard_identity.h"
#include "device/udev_rule.h"
#include "device/wire_trace.h"
#include "own_program_folder.h"
#include "profiles/support_bundle_app_ini.h"
#include "sim/sim_options.h"
#include "text_files.h"

namespace lumora {
namespace {

// The simulator's demo handshake text, which the tests below search for in every file that
// lumoractl writes.
constexpr std::string_view kText = kSimDemoHandshakeText;

// The text as it shows in a report line: hex pairs one space apart.
std::string HexPairs(std::string_view text) {
    // The report starts zeroed, so only the text's own bytes lead the line; bytes after the text
    // are not kept.
    Report report{};
    std::copy(text.begin(), text.end(), report.begin());
    // The substring skips the direction mark and its space, then keeps three characters per byte
    // less the last space: a 3-byte text gives 8 characters, "xx xx xx".
    return WireTrace::FormatLine('>', report).substr(2, 3 * text.size() - 1);
}

// True when the file holds the handshake either as plain text (app.ini) or as it would appear in a
// wire trace line.
bool HoldsText(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    return bytes.find(kText) != std::string::npos ||
           bytes.find(HexPairs(kText)) != std::string::npos;
}

// The simulated keyboard's text, as an administrator would set it for a real one.
class SecretSet : public test::OwnProgramFolder {
protected:
    // Sections and CRLF line ends sit on both sides of the handshake line, so the bundle test can
    // check that only that line is dropped and its neighbours survive byte for byte.
    SecretSet() {
        WriteText(m_folder.path() / "app.ini",
                  "[Language]\r\nvalue=English\r\n\r\n[device]\r\nhandshake=" + std::string(kText) +
                      "\r\n\r\n[config]\r\ncomboSel=3\r\n");
    }
    // File("") names the "out" folder itself, which Unpacked creates and lists.
    std::filesystem::path File(const char* name) const { return m_folder.path() / "out" / name; }
};

// The options go between --trace and the command; shown says whether the handshake text must then
// appear in the trace.
struct TraceCase {
    const char* name;
    std::vector<std::string> options;
    bool shown;
};

const TraceCase kTraceCases[] = {
    {"Hidden", {}, false},
    {"ShownWithTraceSecrets", {"--trace-secrets"}, true},
};

class TraceText : public SecretSet, public testing::WithParamInterface<TraceCase> {};

TEST_P(TraceText, AppearsOnlyWithTraceSecrets) {
    const std::filesystem::path trace = m_folder.path() / "trace.txt";
    // The "--trace=path" form writes the trace to the named file instead of into a bundle.
    std::vector<std::string> args = {"--simulate", "--trace=" + trace.string()};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    args.push_back("count");
    ASSERT_EQ(Run(args), 0) << m_err.str();
    // The trace is printed on failure, so a wrong case shows where the text leaked or is missing.
    EXPECT_EQ(HoldsText(trace), GetParam().shown) << ReadText(trace);
}

INSTANTIATE_TEST_SUITE_P(Cli, TraceText, testing::ValuesIn(kTraceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecretSet, TraceSecretsWithoutATraceIsAUsageError) {
    // Exit status 2 marks a usage error, returned before any keyboard is reached.
    EXPECT_EQ(Run({"--simulate", "--trace-secrets", "count"}), 2);
    EXPECT_EQ(m_err.str(), "--trace-secrets needs --trace.\n");
}

// Unpacks the bundle into the folder "out" with the system's tar.
class Bundle : public SecretSet {
protected:
    // Lists the top-level names in "out" after unpacking, so any extra or missing member of the
    // bundle changes the set.
    std::set<std::string> Unpacked(const std::filesystem::path& bundle) {
        std::filesystem::create_directories(File(""));
        const std::string command =
            "tar -xzf '" + bundle.string() + "' -C '" + File("").string() + "'";
        // std::system returns 0 only when the shell ran tar and tar succeeded.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(File(""))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(Bundle, HoldsEveryPartButTheHandshakeText) {
    // The assignments must come back byte for byte, unlike app.ini, which is rewritten.
    const std::string assignments(1344, '\x07');
    WriteText(m_folder.path() / "bt_info.bin", assignments);
    WriteText(m_folder.path() / "layout_config.bin", std::string(4096, '\0'));
    const std::filesystem::path bundle = m_folder.path() / "bundle.tar.gz";
    // --trace-secrets does not reach the bundle's own trace.
    ASSERT_EQ(Run({"--simulate", "--trace", "--trace-secrets", "support-bundle", bundle.string()}),
              0)
        << m_err.str();
    EXPECT_EQ(m_out.str(), "Support bundle written to " + bundle.string() + ".\n");

    // Exactly these seven members; an eighth file, such as a stray copy of app.ini, fails the
    // test.
    EXPECT_EQ(Unpacked(bundle),
              (std::set<std::string>{"about.txt", "app.ini", "bt_info.bin", "layout_config.bin",
                                     "list.txt", "trace.txt", "udev.txt"}));
    // Only the handshake line is gone: the empty [device] section, the blank line after it and the
    // CRLF ends all stay.
    EXPECT_EQ(ReadText(File("app.ini")),
              "[Language]\r\nvalue=English\r\n\r\n[device]\r\n\r\n[config]\r\ncomboSel=3\r\n");
    EXPECT_EQ(ReadText(File("bt_info.bin")), assignments);
    // Each member is checked in both plain and hex form, the trace included, even though
    // --trace-secrets was given.
    for (const auto& entry : std::filesystem::directory_iterator(File(""))) {
        EXPECT_FALSE(HoldsText(entry.path())) << entry.path();
    }
    // The probe's reports and what it printed.
    const std::string trace = ReadText(File("trace.txt"));
    // Where the handshake report would be, the trace holds this note as a comment line instead.
    EXPECT_NE(trace.find("# " + std::string(kHiddenHandshakeNote)), std::string::npos) << trace;
    // The probe's own reports are still traced.
    EXPECT_NE(trace.find("> 01 11 00"), std::string::npos) << trace;
    EXPECT_NE(trace.find("# lumoractl probe: exit status 0\n# Touch count: 0\n"), std::string::npos)
        << trace;
    EXPECT_NE(ReadText(File("list.txt")).find("sim:0"), std::string::npos);
    const std::string about = ReadText(File("about.txt"));
    for (const char* part : {"lumoractl ", "\nSystem: ", "\nKernel: ", "\nnlohmann-json: ", "\nhidapi: "}) {
        EXPECT_NE(about.find(part), std::string::npos) << part << " in " << about;
    }
}

TEST_F(Bundle, NamesTheUdevRuleInstalled) {
    const std::filesystem::path rules = m_folder.path() / "rules.d";
    WriteText(rules / std::string(kUdevRuleName), "KERNEL==\"hidraw*\"\n");
    SetUdevRuleFoldersOverride({rules});
    const std::filesystem::path bundle = m_folder.path() / "bundle.tar.gz";
    const int status = Run({"--simulate", "support-bundle", bundle.string()});
    // The override is reset before the assertion, so a failed run does not leave later tests
    // reading this folder.
    SetUdevRuleFoldersOverride({});
    ASSERT_EQ(status, 0) << m_err.str();
    Unpacked(bundle);
    EXPECT_EQ(ReadText(File("udev.txt")),
              "The udev rule is installed: " + (rules / std::string(kUdevRuleName)).string() +
                  "\n\nKERNEL==\"hidraw*\"\n");
}

TEST_F(Bundle, IsWrittenWhenTheProbeFails) {
    const std::filesystem::path bundle = m_folder.path() / "bundle.tar.gz";
    // A probe that finds no keyboard still leaves status 0: the bundle is written, and the failure
    // is recorded in its trace.
    ASSERT_EQ(Run({"--device", "unix:/nonexistent/kbd.sock", "support-bundle", bundle.string()}), 0)
        << m_err.str();
    Unpacked(bundle);
    EXPECT_NE(ReadText(File("trace.txt"))
                  .find("# lumoractl probe: exit status 1\n# No keyboard emulator"),
              std::string::npos)
        << ReadText(File("trace.txt"));
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> words;
    int status;
    const char* err;
};

// Status 2 for a missing argument, 1 for a file that cannot be created; err only has to occur in
// standard error.
const RefusalCase kRefusals[] = {
    {"NoFileNamed", {"support-bundle"}, 2, "takes the file to write"},
    {"FolderMissing", {"support-bundle", "/nonexistent/folder/b.tar.gz"}, 1, "cannot be written"},
};

class BundleRefused : public test::OwnProgramFolder,
                      public testing::WithParamInterface<RefusalCase> {};

TEST_P(BundleRefused, WithItsReason) {
    std::vector<std::string> args = {"--simulate"};
    args.insert(args.end(), GetParam().words.begin(), GetParam().words.end());
    EXPECT_EQ(Run(args), GetParam().status);
    EXPECT_NE(m_err.str().find(GetParam().err), std::string::npos) << m_err.str();
}

INSTANTIATE_TEST_SUITE_P(Cli, BundleRefused, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

struct AppIniCase {
    const char* name;
    std::string before;
    std::string after;
};

// WithoutHandshakeText is tested alone: key and section names match in any case, spaces around the
// key are allowed, commented-out lines go too, a handshake key in another section stays, and every
// [device] section loses its lines; an input without a final newline still gives "[device]\n".
const AppIniCase kAppIniCases[] = {
    {"KeyAndSectionInAnyCase", "[DEVICE]\n HandShake = abc \nother=1\n", "[DEVICE]\nother=1\n"},
    {"CommentedOutToo", "[device]\n; handshake=old\n#handshake=older\n", "[device]\n"},
    {"OnlyInTheDeviceSection", "[config]\nhandshake=kept\n[device]\nhandshake=x",
     "[config]\nhandshake=kept\n[device]\n"},
    {"EveryOneOfThem", "[device]\nhandshake=a\n[device]\nhandshake=b\n", "[device]\n[device]\n"},
};

class AppIniInBundle : public testing::TestWithParam<AppIniCase> {};

TEST_P(AppIniInBundle, LosesOnlyItsHandshakeLines) {
    EXPECT_EQ(WithoutHandshakeText(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cli, AppIniInBundle, testing::ValuesIn(kAppIniCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
