#include "cli/support_bundle_command.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/ctl_arguments.h"
#include "cli/keyboard_command.h"
#include "cli/list_command.h"
#include "cli/support_bundle_about.h"
#include "cli/targets_run.h"
#include "profiles/support_bundle.h"

namespace lumora {

namespace {

// What one command of lumoractl printed.
struct Transcript {
    int status = 0;
    std::string out;
    std::string err;
};

using CommandRun = int (*)(const CtlArguments&, std::ostream&, std::ostream&);

// Parses args as lumoractl does and runs their command with run.
Transcript RunCommand(const std::vector<std::string>& args, CommandRun run) {
    CtlArguments arguments;
    std::string error;
    if (!ParseCtlArguments(args, arguments, error)) {
        return {kCtlUsageError, "", error + "\n"};
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(arguments, out, err);
    return {status, out.str(), err.str()};
}

int RunProbe(const CtlArguments& arguments, std::ostream& out, std::ostream& err) {
    KeyboardCommand command;
    std::string error;
    if (!ParseKeyboardCommand(arguments.command, arguments.force, command, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    return RunOnTargets(arguments, command, out, err);
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The options for the commands the bundle runs: lumoractl's own without the
// bundle's words, and without tracing, which the bundle does itself.
std::vector<std::string> InnerOptions(std::vector<std::string> args,
                                      const std::vector<std::string>& words) {
    // The command's first word, then its file: options may stand between or after them.
    const auto command = std::find(args.rbegin(), args.rend(), words[0]).base();
    if (command != args.begin()) {
        const auto file = args.erase(command - 1);
        if (const auto target = std::find(file, args.end(), words[1]); target != args.end()) {
            args.erase(target);
        }
    }
    std::erase_if(args, [](const std::string& arg) { return arg.starts_with("--trace"); });
    return args;
}

// `lumoractl list --details` as it was typed, what it printed and its status.
std::string ListText(const std::vector<std::string>& options) {
    const std::vector<std::string> args = Joined(options, {"list", "--details"});
    const Transcript listed = RunCommand(args, RunListCommand);
    std::string text = "$ lumoractl";
    for (const std::string& word : args) {
        text += " " + word;
    }
    return text + "\n" + listed.out + listed.err + "exit status " + std::to_string(listed.status) +
           "\n";
}

// Runs `lumoractl probe` with a trace of its own; the trace goes into inputs,
// and what the probe printed into its notes.
void Probe(const std::vector<std::string>& options, SupportBundleInputs& inputs) {
    std::string path = (std::filesystem::temp_directory_path() / "lumora-probe-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        inputs.probeTrace = "# no trace: no temporary file for it\n";
        return;
    }
    close(fd);
    const Transcript probe = RunCommand(Joined(options, {"--trace=" + path, "probe"}), RunProbe);
    std::ifstream trace(path, std::ios::binary);
    inputs.probeTrace.assign(std::istreambuf_iterator<char>(trace), {});
    trace.close();
    std::filesystem::remove(path);
    inputs.probeNotes = "lumoractl probe: exit status " + std::to_string(probe.status) + "\n" +
                        probe.out + probe.err;
}

}  // namespace

int RunSupportBundle(const std::vector<std::string>& args, const std::vector<std::string>& words,
                     std::ostream& out, std::ostream& err) {
    if (words.size() != 2) {
        err << "support-bundle takes the file to write: lumoractl support-bundle OUT.tar.gz.\n";
        return kCtlUsageError;
    }
    const std::vector<std::string> options = InnerOptions(args, words);
    SupportBundleInputs inputs{.about = SupportBundleAbout(),
                               .inventory = ListText(options),
                               .probeTrace = {},
                               .probeNotes = {}};
    Probe(options, inputs);
    const std::filesystem::path target = words[1];
    if (!WriteSupportBundle(target, inputs)) {
        err << "The support bundle " << target.string() << " cannot be written.\n";
        return 1;
    }
    out << "Support bundle written to " << target.string() << ".\n";
    return 0;
}

}  // namespace lumora
