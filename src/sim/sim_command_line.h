#pragma once

#include <string>

#include "sim/sim_options.h"

namespace lumora {

// The arguments of lumora-sim.
struct SimCommandLine {
    std::string socketPath;  // from --listen unix:PATH
    std::string statePath;   // empty: no state file
    bool trace = false;
    std::string tracePath;  // empty with trace: standard error
    bool help = false;
    SimOptions options;
};

// Fills line from the arguments; false with a one-sentence reason in error for
// a usage mistake.
bool ParseSimCommandLine(int argc, const char* const* argv, SimCommandLine& line,
                         std::string& error);

// The --help text.
std::string SimUsage();

}  // namespace lumora
