#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/sim_options.h"

namespace lumora {

// The arguments of lumora-sim.
struct SimCommandLine {
    std::string socketPath;  // from --listen unix:PATH, or tcp:127.0.0.1:PORT whole
    std::string statePath;   // empty: no state file
    bool trace = false;
    std::string tracePath;  // empty with trace: standard error
    bool help = false;
    bool version = false;
    SimOptions options;  // the options given for every keyboard
    std::size_t keyboards = 1;
    // Each keyboard's options: options, then those given after its
    // --keyboard K. Filled by a successful parse.
    std::vector<SimOptions> keyboardOptions;
};

// The socket or state file of keyboard number (from 1) of count: path itself
// for a single keyboard, otherwise with "-number" before its extension
// (kbd.sock: kbd-1.sock, kbd-2.sock, ...).
std::string NumberedPath(const std::string& path, std::size_t number, std::size_t count);

// Where keyboard number (from 1) of count listens: its numbered socket path,
// or for "tcp:127.0.0.1:PORT" the port plus number - 1 (port 0 stays 0, a
// free port for each).
std::string NumberedListenAddress(const std::string& address, std::size_t number,
                                  std::size_t count);

// Fills line from the arguments; false with a one-sentence reason in error for
// a usage mistake.
bool ParseSimCommandLine(int argc, const char* const* argv, SimCommandLine& line,
                         std::string& error);

// The --help text.
std::string SimUsage();

}  // namespace lumora
