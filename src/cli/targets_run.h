#pragma once

#include <ostream>

#include "cli/ctl_arguments.h"
#include "cli/keyboard_command.h"
#include "cli/keyboard_session.h"
#include "cli/targets.h"
#include "cli/targets_report.h"

namespace lumora {

// Does work in a session with one keyboard, through a link of its own that
// reaches only target.path (any keyboard when it is empty) and takes the
// interface target.found without enumerating again. Returns the session's
// exit status.
int RunOnTarget(const KeyboardSource& source, const Target& target, const SessionWork& work,
                std::ostream& out, std::ostream& err);

// The same, keeping what the session printed in the result: the run of one
// keyboard among several, safe to call for several keyboards at once.
TargetResult RunCaptured(const KeyboardSource& source, const Target& target,
                         const SessionWork& work);

// The work of command when what it prints is kept for a result: without a
// progress line, which only a terminal shows.
SessionWork CapturedWorkOf(const KeyboardCommand& command);

// The result of a keyboard that a stop signal kept from being begun.
TargetResult NotBegun(const Target& target);

// Runs command on the keyboards the options pick (targets.h), found by one
// enumeration, all at once or --jobs at a time (each_target.h); after a stop
// signal no further keyboard is begun. On one keyboard it prints what the command prints; on
// several, one result line per keyboard or, with --json, a JSON array. Every command that talks to
// keyboards comes through here, after its preparation without a keyboard. Returns 0 only when the
// command succeeded on every keyboard, 1 otherwise, 2 for a trace file that cannot be written.
int RunOnTargets(const CtlArguments& arguments, const KeyboardCommand& command, std::ostream& out,
                 std::ostream& err);
// The same on the keyboards of source.
int RunOnTargets(const KeyboardSource& source, const CtlArguments& arguments,
                 const KeyboardCommand& command, std::ostream& out, std::ostream& err);

}  // namespace lumora
