#pragma once

#include "device/link_failure.h"

namespace lumora {

// Why a command failed, as --json names it: a small fixed set of words that
// scripts may match, unlike the sentences, which may change.
enum class FailureReason {
    Usage,       // the command line is wrong
    NoKeyboard,  // no keyboard is attached
    NotFound,    // the --device or --serial keyboard is not there
    NoAccess,    // the keyboard may not be opened by this user
    Open,        // the keyboard could not be opened
    Settings,    // the handshake setting is missing or malformed
    Busy,        // another program holds the keyboard
    Handshake,   // the keyboard did not take the handshake
    NoAnswer,    // the keyboard did not answer, or not as asked
    Refused,     // the keyboard or lumoractl refused what was asked
    Write,       // the system would not send the report
    Unplugged,   // the keyboard went away
    Stopped,     // a stop signal ended the command
    File,        // a file could not be read or written
    Failed,      // none of the above
};

// The word: "usage", "no-keyboard", "not-found", ...
const char* ReasonWord(FailureReason reason);

// The reason of a link operation that failed.
FailureReason ReasonOf(const LinkError& error);

}  // namespace lumora
