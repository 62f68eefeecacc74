#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "keymap/report_text.h"

namespace lumora {

// One key's record in bt_info.bin.
struct RecordExplained {
    int key = 0;
    std::string legend;      // on one line
    std::uint32_t kind = 0;  // an AssignKind, or an unknown value the file holds
    std::uint32_t row = 0;
    std::uint32_t column = 0;
};

// What a bt_info.bin holds. The records are read only when the file has the
// right size (readable).
struct AssignmentRecordsExplanation {
    std::vector<FileFault> faults;  // empty for valid records
    bool readable = false;
    int legendLayout = 0;
    std::vector<RecordExplained> records;  // the keys with an assignment
    bool valid() const { return faults.empty(); }
};

// Reads the bytes of a bt_info.bin, with legends in legendLayout (France
// when it names no layout).
AssignmentRecordsExplanation ExplainAssignmentRecords(std::span<const std::uint8_t> file,
                                                      int legendLayout);

// The explanation in plain words: validity and every key that has an
// assignment. False, after naming what is wrong, when the file is damaged.
bool WriteAssignmentRecordsExplanation(const AssignmentRecordsExplanation& records,
                                       std::ostream& out);

}  // namespace lumora
