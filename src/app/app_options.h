#pragma once

#include <filesystem>
#include <string>

#include <QStringList>

namespace lumora {

// What the command line of lumora asks for.
struct AppOptions {
    bool simulate = false;            // --simulate: talk to the simulated keyboard
    std::string devicePath;           // --device PATH: this HID device only
    bool trace = false;               // --trace[=FILE]: record the wire trace
    std::filesystem::path traceFile;  // empty: the default destination
};

// Reads the arguments (the program name first). Prints help, the version, the
// program folder (--where) or an error and ends the process as command-line
// tools do.
AppOptions ParseAppOptions(const QStringList& arguments);

// True when the arguments ask only for something that ParseAppOptions prints
// before it ends the process, so that no display is needed.
bool OnlyPrints(int argc, const char* const* argv);

}  // namespace lumora
