#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lumora {

// The exit status of a usage error.
inline constexpr int kCtlUsageError = 2;

// The command line of lumoractl, split into options and the command words.
struct CtlArguments {
    bool simulate = false;
    std::size_t simulatedKeyboards = 1;  // --simulate=N
    // The keyboards to talk to (see targets.h): --device (hidraw paths or
    // "unix:PATH", in the order given), --serial, --all.
    std::vector<std::string> devices;
    std::string serial;
    bool all = false;
    bool json = false;     // results as JSON
    std::size_t jobs = 0;  // --jobs: keyboards served at once; 0: all of them
    bool trace = false;
    std::string traceFile;      // empty with trace: standard error
    bool traceSecrets = false;  // the trace shows the handshake text
    bool help = false;          // with a command: that command's help
    bool version = false;
    bool force = false;  // sleep set: a time outside the dialog's range; flash: another type
    std::vector<std::string> command;
};

// False with a one-sentence reason in error for a usage mistake.
bool ParseCtlArguments(const std::vector<std::string>& args, CtlArguments& parsed,
                       std::string& error);

}  // namespace lumora
