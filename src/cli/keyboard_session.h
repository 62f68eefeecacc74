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
    // The work's result is the session's in every case: once the work is
    // done, the keyboard holds what was asked of it whether or not it answers
    // the leave.
    enum class Leave {
        Warned,   // an unanswered leave after finished work is a warning on err
        Ignored,  // a keyboard that has just put new firmware or a new layout
                  // in place may not answer the leave; it goes without a word
        Done,     // the work itself took leave
    };
    Leave leave = Leave::Warned;
};

// The work of a keyboard command.
SessionWork WorkOf(const KeyboardCommand& command);

// Finds the keyboard, handshakes (a second try when the first fails), does
// the work and takes leave. device is the --device argument (for the
// messages). Returns the exit status: 0 when the work succeeded, 1 when the
// keyboard is missing or refuses, with one sentence on err.
int RunKeyboardSession(DeviceLink& link, const std::string& device, const SessionWork& work,
                       std::ostream& out, std::ostream& err);
int RunKeyboardSession(DeviceLink& link, const std::string& device, const KeyboardCommand& command,
                       std::ostream& out, std::ostream& err);

}  // namespace lumora
