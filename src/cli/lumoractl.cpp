#include "cli/lumoractl.h"

#include "cli/ctl_arguments.h"
#include "cli/ctl_usage.h"
#include "cli/image_show.h"
#include "cli/json_answer.h"
#include "cli/layout_command.h"
#include "cli/list_command.h"
#include "cli/metrics_command.h"
#include "cli/profile_command.h"
#include "cli/stop_signals.h"
#include "cli/support_bundle_command.h"
#include "cli/table_commands.h"
#include "cli/targets_run.h"
#include "cli/watch_command.h"
#include "cli/where_fields.h"
#include "platform/program_folder_report.h"
#include "platform/program_version.h"

namespace lumora {

namespace {

// What a preparation returns when its command is to run on the keyboards;
// any other value is the exit status to end with.
constexpr int kReady = -1;

int PrepareLayoutCommand(const std::vector<std::string>& words, KeyboardCommand& command,
                         std::ostream& out, std::ostream& err) {
    LayoutRequest request;
    std::string error;
    if (!ParseLayoutCommand(words, request, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    if (request.list) {
        PrintLayouts(out);
        return 0;
    }
    if (const int status = PrepareLayoutUpload(request, out, err);
        status != 0 || !request.dryRun.empty()) {
        return status;
    }
    command.kind = KeyboardCommand::Kind::Layout;
    return kReady;
}

int PrepareProfileCommand(const std::vector<std::string>& words, bool force,
                          KeyboardCommand& command, std::ostream& out, std::ostream& err) {
    ProfileRequest request;
    std::string error;
    if (!ParseProfileCommand(words, request, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    request.force = force;
    command.kind = KeyboardCommand::Kind::Profile;
    if (const int status = RunProfileWithoutKeyboard(request, out, err, command.profileSleepTime);
        status != 0 || request.action != ProfileRequest::Action::Apply) {
        return status;
    }
    return kReady;
}

// Parses words and does what their command needs before any keyboard, once
// for all keyboards (the layout image or the profile is checked and put in
// place here). Returns kReady when command is to run on the keyboards,
// otherwise the exit status: a usage error, or a command that needed no
// keyboard (layout list, a dry run, profile export).
int PrepareKeyboardCommand(const std::vector<std::string>& words, bool force,
                           KeyboardCommand& command, std::ostream& out, std::ostream& err) {
    if (!words.empty() && words[0] == "profile") {
        return PrepareProfileCommand(words, force, command, out, err);
    }
    if (!words.empty() && words[0] == "layout") {
        return PrepareLayoutCommand(words, command, out, err);
    }
    std::string error;
    if (!ParseKeyboardCommand(words, force, command, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    return kReady;
}

int RunWatchWords(const CtlArguments& arguments, std::ostream& out, std::ostream& err) {
    WatchRequest request;
    std::string error;
    if (!ParseWatchCommand(arguments, request, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    KeyboardCommand command;
    if (const int status =
            PrepareKeyboardCommand(request.commandWords, arguments.force, command, out, err);
        status != kReady) {
        return status;
    }
    return RunWatchCommand(arguments, command, out, err);
}

// Every command but watch; stop ends a transfer at its next report.
int RunCommand(const std::vector<std::string>& args, const CtlArguments& arguments,
               CancelToken& stop, std::ostream& out, std::ostream& err, bool outIsTerminal) {
    const std::vector<std::string>& words = arguments.command;
    if (words == std::vector<std::string>{"where"}) {
        return AnswerAsData(arguments.json, out, [](std::ostream& text) {
            RecordWhereFields();
            text << ProgramFolderReport();
            return 0;
        });
    }
    if (words.size() >= 2 && words[0] == "image" && words[1] == "show") {
        return AnswerAsData(arguments.json, out, [&](std::ostream& text) {
            return RunImageShow({words.begin() + 2, words.end()}, text, err);
        });
    }
    if (!words.empty() && (words[0] == "shortcut" || words[0] == "text")) {
        return AnswerAsData(arguments.json, out,
                            [&](std::ostream& text) { return RunTableCommand(words, text, err); });
    }
    if (!words.empty() && words[0] == "list") {
        return RunListCommand(arguments, out, err);
    }
    if (!words.empty() && words[0] == "metrics") {
        return RunMetricsCommand(arguments, stop, out, err);
    }
    if (!words.empty() && words[0] == "support-bundle") {
        return RunSupportBundle(args, words, out, err);
    }
    KeyboardCommand command;
    if (const int status = AnswerAsData(arguments.json, out,
                                        [&](std::ostream& text) {
                                            return PrepareKeyboardCommand(words, arguments.force,
                                                                          command, text, err);
                                        });
        status != kReady) {
        return status;
    }
    command.firmware.progressLine = outIsTerminal;
    command.stop = &stop;
    return RunOnTargets(arguments, command, out, err);
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool outIsTerminal) {
    CtlArguments arguments;
    std::string error;
    if (!ParseCtlArguments(args, arguments, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    if (arguments.help) {
        const std::string commandUsage =
            arguments.command.empty() ? std::string() : CtlCommandUsage(arguments.command[0]);
        out << (commandUsage.empty() ? CtlUsage() : commandUsage);
        return 0;
    }
    if (arguments.version) {
        out << "lumoractl " << ProgramVersion() << '\n';
        return 0;
    }
    // watch takes its stop signals itself.
    if (!arguments.command.empty() && arguments.command[0] == "watch") {
        return RunWatchWords(arguments, out, err);
    }
    CancelToken stop;
    const StopSignals stopSignals(stop);
    return StopSignals::ExitStatus(RunCommand(args, arguments, stop, out, err, outIsTerminal));
}

}  // namespace

int RunLumoraCtl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool outIsTerminal) {
    if (!AsksForJson(args)) {
        return RunCommandLine(args, out, err, outIsTerminal);
    }
    return AnswerFailureAsJson(out, err, [&](std::ostream& jsonOut, std::ostream& jsonErr) {
        return RunCommandLine(args, jsonOut, jsonErr, outIsTerminal);
    });
}

}  // namespace lumora
