#include "cli/ctl_arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "cli/command_words.h"
#include "cli/ctl_usage.h"
#include "device/emulator_address.h"
#include "platform/one_line_value.h"

namespace lumora {

namespace {

constexpr std::size_t kMostSimulatedKeyboards = 16;

// The options that may stand before the command and also follow its words.
// The parser only collects them: their values are checked below, so that a
// mistake is told in this program's own sentences.
void AddGlobalOptions(CLI::App& app) {
    app.set_help_flag();
    app.allow_extras();
    app.add_flag("-h,--help");
    app.add_flag("--simulate{}");
    app.add_flag("--trace{}");
    app.add_flag("--trace-secrets");
    app.add_flag("--all");
    app.add_flag("--json");
    app.add_flag("--force");
    // A missing value is taken as empty and refused with the option's sentence.
    for (const char* name : {"--device", "--serial", "--jobs"}) {
        app.add_option(name)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
}

// lumoractl itself, then its command when one was given.
using Parsers = std::vector<const CLI::App*>;

std::size_t Count(const Parsers& parsers, const std::string& name) {
    std::size_t count = 0;
    for (const CLI::App* parser : parsers) {
        count += parser->get_option(name)->count();
    }
    return count;
}

// Every value of the option, in the order given.
std::vector<std::string> Values(const Parsers& parsers, const std::string& name) {
    std::vector<std::string> values;
    for (const CLI::App* parser : parsers) {
        const std::vector<std::string>& results = parser->get_option(name)->results();
        values.insert(values.end(), results.begin(), results.end());
    }
    return values;
}

bool TakeTargets(const Parsers& parsers, CtlArguments& parsed, std::string& error) {
    parsed.devices = Values(parsers, "--device");
    if (std::ranges::find(parsed.devices, "") != parsed.devices.end()) {
        error = "--device needs a path or unix:PATH.";
        return false;
    }
    for (const std::string& device : parsed.devices) {
        EmulatorAddress address;
        if (device.starts_with(kTcpPrefix) && !ParseEmulatorAddress(device, address, error)) {
            return false;
        }
    }
    if (const std::vector<std::string> serials = Values(parsers, "--serial"); !serials.empty()) {
        parsed.serial = serials.back();
        if (parsed.serial.empty()) {
            error = "--serial needs a serial number (see lumoractl list --details).";
            return false;
        }
    }
    for (const std::string& jobs : Values(parsers, "--jobs")) {
        if (!ParseWholeNumber(jobs, parsed.jobs) || parsed.jobs == 0) {
            error = "--jobs needs the number of keyboards to serve at once, a whole number from 1.";
            return false;
        }
    }
    parsed.all = Count(parsers, "--all") > 0;
    parsed.json = Count(parsers, "--json") > 0;
    return true;
}

bool TakeSimulateAndTrace(const Parsers& parsers, CtlArguments& parsed, std::string& error) {
    for (const std::string& keyboards : Values(parsers, "--simulate")) {
        parsed.simulate = true;
        if (!keyboards.empty() && (!ParseWholeNumber(keyboards, parsed.simulatedKeyboards) ||
                                   parsed.simulatedKeyboards < 1 ||
                                   parsed.simulatedKeyboards > kMostSimulatedKeyboards)) {
            error = "--simulate=N needs N from 1 to 16.";
            return false;
        }
    }
    for (const std::string& file : Values(parsers, "--trace")) {
        parsed.trace = true;
        parsed.traceFile = file;
    }
    parsed.traceSecrets = Count(parsers, "--trace-secrets") > 0;
    parsed.force = Count(parsers, "--force") > 0;
    return true;
}

bool CheckCombinations(const CtlArguments& parsed, std::string& error) {
    if (parsed.traceSecrets && !parsed.trace) {
        error = "--trace-secrets needs --trace.";
    } else if (parsed.simulate && !parsed.devices.empty()) {
        error = "--simulate and --device exclude each other.";
    } else if (parsed.all && (!parsed.devices.empty() || !parsed.serial.empty())) {
        error = "--all takes every keyboard; it excludes --device and --serial.";
    } else if (parsed.command.empty() && !parsed.help && !parsed.version) {
        error = "No command given; see lumoractl --help.";
    }
    return error.empty();
}

}  // namespace

bool ParseCtlArguments(const std::vector<std::string>& args, CtlArguments& parsed,
                       std::string& error) {
    // What follows "--" (the command that watch runs) is taken as it is, "--" included.
    const auto rest = std::ranges::find(args, "--");
    CLI::App lumoractl;
    AddGlobalOptions(lumoractl);
    lumoractl.add_flag("-V,--version");
    // One command at most, so that a command's word that names another command
    // (rename version) stays a word.
    lumoractl.require_subcommand(0, 1);
    for (const CtlCommandHelp& command : CtlCommands()) {
        CLI::App* parser = lumoractl.add_subcommand(std::string(command.word));
        // Only the command given needs them: added when it is met, lumoractl starts sooner.
        parser->preparse_callback([parser](std::size_t) { AddGlobalOptions(*parser); });
        // The texts of shortcut and text are taken as they are.
        parser->prefix_command(command.word == "shortcut" || command.word == "text");
    }
    try {
        // CLI11 takes the arguments last first.
        lumoractl.parse(std::vector<std::string>(std::make_reverse_iterator(rest), args.rend()));
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return false;
    }
    // Before the command, only the options above; a word that is no command is
    // told by the commands' parser.
    const std::vector<std::string> unknown = lumoractl.remaining();
    if (!unknown.empty() && unknown.front().starts_with("-")) {
        error = "Unknown option " + InputExcerpt(unknown.front()) + ".";
        return false;
    }
    Parsers parsers{&lumoractl};
    parsed.command = unknown;
    if (const std::vector<CLI::App*> chosen = lumoractl.get_subcommands(); !chosen.empty()) {
        parsers.push_back(chosen.front());
        parsed.command.push_back(chosen.front()->get_name());
        const std::vector<std::string> words = chosen.front()->remaining();
        parsed.command.insert(parsed.command.end(), words.begin(), words.end());
    }
    if (rest != args.end()) {
        if (parsed.command.empty()) {
            error = "Unknown option --.";
            return false;
        }
        parsed.command.insert(parsed.command.end(), rest, args.end());
    }
    parsed.help = Count(parsers, "--help") > 0;
    parsed.version = lumoractl.get_option("--version")->count() > 0;
    return TakeTargets(parsers, parsed, error) && TakeSimulateAndTrace(parsers, parsed, error) &&
           CheckCombinations(parsed, error);
}

}  // namespace lumora
