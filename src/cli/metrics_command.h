#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ctl_arguments.h"
#include "cli/targets.h"
#include "device/cancel_token.h"

namespace lumora {

// `metrics [--textfile PATH]`.
struct MetricsRequest {
    std::filesystem::path textfile;  // empty: standard output
};

// The words from "metrics" on. False with a one-sentence reason in error.
bool ParseMetricsCommand(const std::vector<std::string>& words, MetricsRequest& request,
                         std::string& error);

// `lumoractl ... metrics ...`: RunMetrics below on the keyboards the options
// name; a usage mistake is status 2.
int RunMetricsCommand(const CtlArguments& arguments, const CancelToken& stop, std::ostream& out,
                      std::ostream& err);

// Reads every keyboard the options pick (every one found when they pick
// none) as list --details does, all at once or --jobs at a time
// (each_target.h), and writes the Prometheus text exposition
// (metrics_exposition.h) to the textfile, replaced atomically with mode 0644
// as the node exporter's textfile collector expects, or to out. Each keyboard
// that did not answer is named on err with the reason, in the listed order.
// Once stop is cancelled no further keyboard is begun and nothing is written:
// the keyboards not read would look silent. Exit
// status 0 when every keyboard answered, 1 otherwise (also when none was
// found, the exposition then holding none) or when the file cannot be
// written.
int RunMetrics(const KeyboardSource& source, const CtlArguments& arguments,
               const MetricsRequest& request, const CancelToken& stop, std::ostream& out,
               std::ostream& err);

}  // namespace lumora
