#pragma once

#include <nlohmann/json.hpp>

#include "keymap/assignment_report.h"
#include "keymap/image_report.h"

namespace lumora {

// image show: the explained file as the fields of its --json result (the
// README's table lists them). Both carry "valid" and "faults", one
// {"reason", "message"} per fault.

// The header, the device name, the layouts, the legends and one entry per
// table entry: {"key", "legend", "code", "kind", "payload", "function"}.
nlohmann::json LayoutImageFields(const LayoutImageExplanation& image);

// The legends and one record per assigned key: {"key", "legend", "kind",
// "row", "column", "function"}.
nlohmann::json AssignmentRecordsFields(const AssignmentRecordsExplanation& records);

}  // namespace lumora
