#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumora {

// The whole of lumoractl: args are the words after the program name; out is a
// terminal when outIsTerminal (flash and update then show a progress line).
// Returns the exit status (0 success, 1 keyboard missing or refusing, 2 usage
// error, 128 plus the signal's number for a command that SIGINT, SIGTERM or
// SIGHUP stopped before it succeeded).
int RunLumoraCtl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool outIsTerminal = false);

}  // namespace lumora
