#include "keymap/assignment_report.h"

#include <string>
#include <vector>

#include "keymap/assignment_records.h"
#include "keymap/layout_names.h"
#include "keymap/report_text.h"

namespace lumora {
namespace {

constexpr std::string_view kWhat = "Assignment records";

std::string KindName(std::uint32_t kind) {
    switch (kind) {
        case AssignMedia:
            return "media";
        case AssignShortcut:
            return "shortcut";
        case AssignCustomText:
            return "custom text";
        default:
            return "unknown kind " + std::to_string(kind);
    }
}

bool KnownKind(std::uint32_t kind) {
    return kind <= AssignCustomText;
}

}  // namespace

bool ExplainAssignmentRecords(std::span<const std::uint8_t> file, int legendLayout,
                              std::ostream& out) {
    if (file.size() != kAssignmentFileSize) {
        return WriteVerdict(
            out, kWhat,
            {SizeProblem(file.size(), kAssignmentFileSize, "an assignment record file")});
    }
    const KeyAssignments records = DecodeAssignmentRecords(file.first<kAssignmentFileSize>());
    std::vector<std::string> problems;
    int assigned = 0;
    for (int k = 0; k < kKeyCount; ++k) {
        if (!KnownKind(records[k].kind)) {
            problems.push_back("key " + std::to_string(k) + " has unknown kind " +
                               std::to_string(records[k].kind));
        } else if (records[k].kind != AssignNone && !IsPageRow(records[k].kind, records[k].row)) {
            problems.push_back("key " + std::to_string(k) + " has row " +
                               std::to_string(records[k].row) + ", outside 0 to " +
                               std::to_string(PageRowCount(records[k].kind) - 1) + " of its " +
                               KindName(records[k].kind) + " page");
        }
        assigned += records[k].kind != AssignNone;
    }
    const bool valid = WriteVerdict(out, kWhat, problems);
    const int layout = ValidLayoutIndex(legendLayout);
    out << "Legends: " << LayoutName(layout) << '\n';
    out << "Assigned keys: " << assigned << '\n';
    for (int k = 0; k < kKeyCount; ++k) {
        if (records[k].kind != AssignNone) {
            out << "  key " << k << ' ' << QuotedLegend(layout, k) << ": "
                << KindName(records[k].kind) << ", row " << records[k].row << ", column "
                << records[k].column << '\n';
        }
    }
    return valid;
}

}  // namespace lumora
