#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ctl_arguments.h"
#include "cli/targets.h"
#include "device/transport.h"

namespace lumora {

// `lumoractl list`: prints the path of every attached keyboard; keyboards
// this user may not open are named on err with the fix. Exit status 0 when at
// least one can be used, else 1.
int RunList(HidTransport& transport, std::ostream& out, std::ostream& err);

// `list [--details] [--json]`.
struct ListRequest {
    bool details = false;
    bool json = false;     // one of the options (CtlArguments)
    std::size_t jobs = 0;  // keyboards read at once with details; 0: all
};

// The words from "list" on. False with a one-sentence reason in error.
bool ParseListCommand(const std::vector<std::string>& words, ListRequest& request,
                      std::string& error);

// `lumoractl ... list ...`: RunList below on the keyboards the options name.
int RunListCommand(const CtlArguments& arguments, std::ostream& out, std::ostream& err);

// The keyboards of source: their paths as RunList prints them or, with
// details or json, each with its serial number, USB location and whether this
// user may open it, and with details the touch count, sleep time and module
// identities read from each keyboard that can be opened. Exit status 0 when
// at least one can be used and, with details, every such keyboard answered.
int RunList(const KeyboardSource& source, const ListRequest& request, std::ostream& out,
            std::ostream& err);

}  // namespace lumora
