#include "cli/lumoractl.h"

#include <memory>

#include "cli/ctl_arguments.h"
#include "cli/image_show.h"
#include "cli/keyboard_session.h"
#include "cli/layout_command.h"
#include "cli/list_command.h"
#include "cli/profile_command.h"
#include "cli/table_commands.h"
#include "device/device_link.h"
#include "device/transport_choice.h"
#include "device/wire_trace.h"
#include "platform/program_folder_report.h"
#include "platform/program_version.h"
#include "sim/sim_transport.h"

namespace lumora {

namespace {

constexpr int kUsageError = 2;

// The transport the options ask for, and the handshake text that stands in
// when app.ini has none (only the simulated keyboard's own).
struct Connection {
    TransportChoice choice;
    std::string fallbackHandshake;
};

Connection ConnectionFor(const CtlArguments& arguments) {
    if (arguments.simulate) {
        auto keyboard = std::make_shared<SimKeyboard>();
        std::string handshake = keyboard->Options().handshakeText;
        return {{MakeSimulatedTransport(std::move(keyboard)), ""}, std::move(handshake)};
    }
    return {ChooseTransport(arguments.device), ""};
}

int RunOnKeyboard(const CtlArguments& arguments, const KeyboardCommand& command, std::ostream& out,
                  std::ostream& err) {
    const bool listing = arguments.command == std::vector<std::string>{"list"};
    WireTrace trace;
    if (arguments.trace && !trace.Open(arguments.traceFile)) {
        err << "The trace file " << arguments.traceFile << " cannot be written.\n";
        return kUsageError;
    }
    Connection connection = ConnectionFor(arguments);
    std::unique_ptr<HidTransport> transport = std::move(connection.choice.transport);
    if (arguments.trace) {
        transport = std::make_unique<TracingTransport>(std::move(transport), trace);
    }
    int status;
    if (listing) {
        status = RunList(*transport, connection.choice.pathFilter, out, err);
    } else {
        DeviceLink link(std::move(transport));
        link.SetPathFilter(connection.choice.pathFilter);
        link.SetHandshakeFallback(connection.fallbackHandshake);
        if (arguments.trace) {
            link.SetTrace(&trace);
        }
        status = RunKeyboardSession(link, arguments.device, command, out, err);
    }
    if (trace.Failed()) {
        err << "The trace "
            << (arguments.traceFile.empty() ? "on standard error" : "file " + arguments.traceFile)
            << " could not be written whole.\n";
        return 1;
    }
    return status;
}

int RunKeyboardWords(const CtlArguments& arguments, std::ostream& out, std::ostream& err,
                     bool outIsTerminal) {
    KeyboardCommand command;
    std::string error;
    const bool listing = arguments.command == std::vector<std::string>{"list"};
    if (!listing && !ParseKeyboardCommand(arguments.command, arguments.force, command, error)) {
        err << error << '\n';
        return kUsageError;
    }
    command.firmware.progressLine = outIsTerminal;
    return RunOnKeyboard(arguments, command, out, err);
}

int RunLayoutCommand(const CtlArguments& arguments, std::ostream& out, std::ostream& err) {
    LayoutRequest request;
    std::string error;
    if (!ParseLayoutCommand(arguments.command, request, error)) {
        err << error << '\n';
        return kUsageError;
    }
    if (request.list) {
        PrintLayouts(out);
        return 0;
    }
    if (const int status = PrepareLayoutUpload(request, out, err);
        status != 0 || !request.dryRun.empty()) {
        return status;
    }
    KeyboardCommand command;
    command.kind = KeyboardCommand::Kind::Layout;
    return RunOnKeyboard(arguments, command, out, err);
}

int RunProfileCommand(const CtlArguments& arguments, std::ostream& out, std::ostream& err) {
    ProfileRequest request;
    std::string error;
    if (!ParseProfileCommand(arguments.command, request, error)) {
        err << error << '\n';
        return kUsageError;
    }
    KeyboardCommand command;
    command.kind = KeyboardCommand::Kind::Profile;
    if (const int status = RunProfileWithoutKeyboard(request, out, err, command.profileSleepTime);
        status != 0 || request.action != ProfileRequest::Action::Apply) {
        return status;
    }
    return RunOnKeyboard(arguments, command, out, err);
}

}  // namespace

int RunLumoraCtl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool outIsTerminal) {
    CtlArguments arguments;
    std::string error;
    if (!ParseCtlArguments(args, arguments, error)) {
        err << error << '\n';
        return kUsageError;
    }
    if (arguments.help) {
        out << CtlUsage();
        return 0;
    }
    if (arguments.version) {
        out << "lumoractl " << ProgramVersion() << '\n';
        return 0;
    }
    const std::vector<std::string>& words = arguments.command;
    if (words == std::vector<std::string>{"where"}) {
        out << ProgramFolderReport();
        return 0;
    }
    if (words.size() >= 2 && words[0] == "image" && words[1] == "show") {
        return RunImageShow({words.begin() + 2, words.end()}, out, err);
    }
    if (!words.empty() && (words[0] == "shortcut" || words[0] == "text")) {
        return RunTableCommand(words, out, err);
    }
    if (!words.empty() && words[0] == "profile") {
        return RunProfileCommand(arguments, out, err);
    }
    if (!words.empty() && words[0] == "layout") {
        return RunLayoutCommand(arguments, out, err);
    }
    return RunKeyboardWords(arguments, out, err, outIsTerminal);
}

}  // namespace lumora
