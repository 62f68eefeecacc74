/*
 * Checks and explains an assignment record file for the command line. ExplainAssignmentRecords
 * refuses a file of the wrong size, decodes it, records faults key by key, and lists each assigned
 * key with its legend in the chosen layout. WriteAssignmentRecordsExplanation prints the verdict
 * and, only for a readable file, the legend layout and that listing.
 */
#include "keymap/assignment_report.h"

#include "keymap/assignment_records.h"
#include "keymap/layout_names.h"

namespace lumora {
namespace {

// An unlisted kind is shown with its number, such as "unknown kind 7".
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
    // Any kind above AssignCustomText counts as unknown.
    return kind <= AssignCustomText;
}

void AddFault(const KeyAssignment& record, int key, std::vector<FileFault>& faults) {
    // A key gets at most one fault, because the row of an unknown kind is not checked.
    if (!KnownKind(record.kind)) {
        faults.push_back({"unknown-kind", "key " + std::to_string(key) + " has unknown kind " +
                                              std::to_string(record.kind)});
    } else if (record.kind != AssignNone && !IsPageRow(record.kind, record.row)) {
        faults.push_back({"row-outside-page", "key " + std::to_string(key) + " has row " +
                                                  std::to_string(record.row) + ", outside 0 to " +
                                                  std::to_string(PageRowCount(record.kind) - 1) +
                                                  " of its " + KindName(record.kind) + " page"});
    }
}

}  // namespace

AssignmentRecordsExplanation ExplainAssignmentRecords(std::span<const std::uint8_t> file,
                                                      int legendLayout) {
    AssignmentRecordsExplanation explained;
    // A size mismatch gives only the size fault: readable stays false and no records are listed.
    if (file.size() != kAssignmentFileSize) {
        explained.faults = {
            SizeFault(file.size(), kAssignmentFileSize, "an assignment record file")};
        return explained;
    }
    const KeyAssignments records = DecodeAssignmentRecords(file.first<kAssignmentFileSize>());
    explained.readable = true;
    // The index after ValidLayoutIndex is the one used for both the legends and the printed layout
    // name.
    explained.legendLayout = ValidLayoutIndex(legendLayout);
    for (int k = 0; k < kKeyCount; ++k) {
        AddFault(records[k], k, explained.faults);
        // Every record whose kind is not AssignNone is listed, including records with an unknown
        // kind or a faulty row.
        if (records[k].kind != AssignNone) {
            explained.records.push_back({k, OneLineLegend(explained.legendLayout, k),
                                         records[k].kind, records[k].row, records[k].column});
        }
    }
    return explained;
}

bool WriteAssignmentRecordsExplanation(const AssignmentRecordsExplanation& records,
                                       std::ostream& out) {
    // The result is the verdict's result; the listing that follows does not change it.
    const bool valid = WriteVerdict(out, "Assignment records", records.faults);
    // For an unreadable file only the verdict and its faults are printed.
    if (!records.readable) {
        return valid;
    }
    out << "Legends: " << LayoutName(records.legendLayout) << '\n';
    out << "Assigned keys: " << records.records.size() << '\n';
    for (const RecordExplained& record : records.records) {
        out << "  key " << record.key << " \"" << record.legend << "\": " << KindName(record.kind)
            << ", row " << record.row << ", column " << record.column << '\n';
    }
    return valid;
}

}  // namespace lumora
