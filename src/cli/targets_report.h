#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/targets.h"

namespace lumora {

// What a command did on one keyboard.
struct TargetResult {
    Target target;
    bool ok = false;
    std::string error;   // the reason on one line; empty when ok
    std::string output;  // what the command printed
    // What the command found, as fields (result_fields.h).
    nlohmann::json fields = nlohmann::json::object();
    std::string reason;  // why it failed, as a word of failure_reason.h; empty when ok
};

// "PATH SERIAL: " and then, on success, the word success with the output in
// brackets, or else failurePrefix and the reason; all on one line.
std::string ResultLine(const TargetResult& result, std::string_view success,
                       std::string_view failurePrefix);

// {"path", "serial", "ok", "error", "reason", "output", "result"}: result holds
// the fields.
nlohmann::json ResultJson(const TargetResult& result);

// Text printed by a command as one line: lines joined by "; ", or by a space
// after a line that ends in a colon ("Firmware Version: Bluetooth-...").
std::string OneLine(std::string_view text);

// One result line each ("ok" or the reason) or, with json, a JSON array.
void PrintResults(const std::vector<TargetResult>& results, bool json, std::ostream& out);

}  // namespace lumora
