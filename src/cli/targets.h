#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ctl_arguments.h"
#include "device/found_transport.h"
#include "device/transport.h"

namespace lumora {

class WireTrace;

struct Target;

// How one run of lumoractl reaches its keyboards: real ones through hidapi,
// emulators' sockets, or the simulated keyboards in this process.
struct KeyboardSource {
    // Every DeviceLink owns its transport, so each gets a fresh one; they
    // list only the keyboards the options allow (--device, --serial).
    std::function<std::unique_ptr<HidTransport>()> makeTransport;
    // A fresh transport that reaches the keyboard at one path alone (hidapi,
    // one emulator's socket or the simulated keyboards), so that a link for
    // one keyboard never enumerates the others.
    std::function<std::unique_ptr<HidTransport>(const std::string& path)> makeTransportFor;
    // The simulated keyboards' handshake text; empty for any other.
    std::string fallbackHandshake;
    // The wire trace every link writes to; null without --trace.
    WireTrace* trace = nullptr;

    // A fresh transport, traced when trace is set.
    std::unique_ptr<HidTransport> Transport() const;
    // A fresh transport for the target alone, traced when trace is set; a
    // keyboard already found is listed at the first search without asking
    // the keyboards again, and opened through the connection the search
    // left open.
    std::unique_ptr<HidTransport> TransportFor(const Target& target) const;
};

// The source the options ask for. The simulated keyboards are created here
// and keep their state for the whole run.
KeyboardSource SourceFor(const CtlArguments& arguments);

// Opens the trace the options ask for, runs body with the source and checks
// that the trace was written whole. Returns body's exit status, 2 when the
// trace cannot be opened, 1 when it was cut short.
int WithKeyboardSource(const CtlArguments& arguments, std::ostream& err,
                       const std::function<int(const KeyboardSource&)>& body);

// The keyboards a transport lists, each interface path once (hidapi lists an
// interface once per usage).
std::vector<HidInterfaceInfo> KeyboardsOf(HidTransport& transport);

// One keyboard a command runs on: the path the link searches for (empty: the
// first keyboard found) and its serial number, for the result line.
struct Target {
    std::string path;
    std::string serialNumber;
    // The interface as the command's one enumeration found it; empty for a
    // --device that was not found.
    std::optional<HidInterfaceInfo> found = {};
    // The connection that enumeration left open to it, if any.
    std::shared_ptr<OpenedConnection> opened = {};
};

// The target for an interface that enumerated listed, with the connection
// the search left open to it.
Target FoundTarget(HidTransport& enumerated, const HidInterfaceInfo& info);

// True when the options pick keyboards (--all, --serial, several --device) or
// ask for --json: each keyboard then gets a result line of its own. Otherwise
// the command runs on one keyboard, the first found or the --device one,
// and speaks for itself.
bool ReportsEachKeyboard(const CtlArguments& arguments);

// The one keyboard when ReportsEachKeyboard is false.
Target SingleTarget(const CtlArguments& arguments);

// The keyboards the options pick: each --device in the order given (found or
// not), or every keyboard found (with --serial: those with that serial
// number). False with a sentence in error when that leaves none.
bool ChooseTargets(const KeyboardSource& source, const CtlArguments& arguments,
                   std::vector<Target>& targets, std::string& error);

}  // namespace lumora
