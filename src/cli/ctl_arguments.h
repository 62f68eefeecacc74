#pragma once

#include <string>
#include <vector>

namespace lumora {

// The command line of lumoractl, split into options and the command words.
struct CtlArguments {
    bool simulate = false;
    std::string device;  // a hidraw path, "unix:PATH" or empty
    bool trace = false;
    std::string traceFile;  // empty with trace: standard error
    bool help = false;
    bool version = false;
    bool force = false;  // sleep set: a time outside the dialog's range; flash: another type
    std::vector<std::string> command;
};

// False with a one-sentence reason in error for a usage mistake.
bool ParseCtlArguments(const std::vector<std::string>& args, CtlArguments& parsed,
                       std::string& error);

// The --help text.
const char* CtlUsage();

}  // namespace lumora
