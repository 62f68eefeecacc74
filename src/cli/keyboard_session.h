#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "cli/keyboard_command.h"
#include "device/device_link.h"

namespace lumora {

// What a session does between the handshake and the leave.
struct SessionWork {
    // False when the keyboard refused or did not answer, with the reason on err.
    std::function<bool(DeviceLink& link, std::ostream& out, std::ostream& err)> run;
    enum class Leave {
        Counts,   // a failed leave fails the session
        Ignored,  // a keyboard that has just put new firmware or a new layout
                  // in place may not answer the leave; the work's result counts
        Done,     // the work itself took leave
    };
    Leave leave = Leave::Counts;
};

// The work of a keyboard command.
SessionWork WorkOf(const KeyboardCommand& command);

// Finds the keyboard, handshakes (a second try when the first fails), does
// the work and takes leave. device is the --device argument (for the
// messages). Returns the exit status: 0 on success, 1 when the keyboard is
// missing or refuses, with one sentence on err.
int RunKeyboardSession(DeviceLink& link, const std::string& device, const SessionWork& work,
                       std::ostream& out, std::ostream& err);
int RunKeyboardSession(DeviceLink& link, const std::string& device, const KeyboardCommand& command,
                       std::ostream& out, std::ostream& err);

}  // namespace lumora
