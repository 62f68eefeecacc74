#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lumora::bench {

// Starts the program with its output discarded; -1 when it did not start.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args);

// Runs the program to its end, its output discarded, and gives its wall time
// in ms; false when it did not start or did not succeed.
bool RunOnce(const std::string& program, const std::vector<std::string>& args, double& ms);

}  // namespace lumora::bench
