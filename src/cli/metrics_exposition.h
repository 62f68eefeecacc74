#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/list_probe.h"

namespace lumora {

// One keyboard as `lumoractl metrics` reports it: its labels, and what it
// answered (nothing when it is missing, refused or did not answer).
struct KeyboardMetrics {
    std::string serialNumber;
    std::string location;  // the USB port, such as "1-2.4"
    std::optional<KeyboardDetails> details;
};

// A label value as the Prometheus text format writes it between its quotes:
// backslash, double quote and line feed escaped.
std::string LabelValue(std::string_view text);

// The Prometheus text exposition of the keyboards: lumora_up for each, and
// for each that answered its touch count, sleep time and the firmware of
// both modules, every sample labelled with serial and location. A keyboard
// whose serial and location repeat an earlier one's is left out, since a
// collector refuses a file that repeats a series.
std::string MetricsExposition(const std::vector<KeyboardMetrics>& keyboards);

}  // namespace lumora
