#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/ctl_arguments.h"
#include "cli/keyboard_command.h"
#include "cli/keyboard_session.h"
#include "cli/targets.h"
#include "cli/watch_hotplug.h"

namespace lumora {

// `watch --apply FILE` or `watch -- COMMAND...`: the command that runs on
// each keyboard plugged in; --apply FILE stands for `profile apply FILE`.
struct WatchRequest {
    std::vector<std::string> commandWords;
};

// The words from "watch" on (the options choose no keyboards: every one
// plugged in is taken). False with a one-sentence reason in error.
bool ParseWatchCommand(const CtlArguments& arguments, WatchRequest& request, std::string& error);

// Station mode: does work on each keyboard that hotplug reports plugged in,
// one after the other, and prints a line for each ("configured" or "not
// configured" with the reason; with json a JSON object) until hotplug ends.
// Interfaces that are not the keyboard's are passed over. Returns 0 when
// every keyboard was configured, otherwise 1.
int RunWatch(const KeyboardSource& source, HotplugSource& hotplug, const SessionWork& work,
             bool json, std::ostream& out);

// RunWatch with the command, on the keyboards udev reports (the simulated
// keyboards: each once, as if plugged in at the start), until SIGINT or
// SIGTERM.
int RunWatchCommand(const CtlArguments& arguments, const KeyboardCommand& command,
                    std::ostream& out, std::ostream& err);

}  // namespace lumora
