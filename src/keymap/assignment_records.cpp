/*
 * Converts between the fixed array of key assignments and the bytes of bt_info.bin. Each record is
 * three unsigned 32-bit little-endian words: kind, row and column. Records lie at consecutive
 * kAssignmentRecordSize offsets in key-index order.
 */
#include "keymap/assignment_records.h"

#include "platform/little_endian.h"

namespace lumora {

AssignmentRecordBytes EncodeAssignmentRecords(const KeyAssignments& assignments) {
    AssignmentRecordBytes bytes{};
    std::size_t offset = 0;
    for (const KeyAssignment& record : assignments) {
        // Kind sits at offset 0, row at 4 and column at 8 within a record; the record for key k
        // starts at k times kAssignmentRecordSize.
        WriteLe32(bytes, offset, record.kind);
        WriteLe32(bytes, offset + 4, record.row);
        WriteLe32(bytes, offset + 8, record.column);
        offset += kAssignmentRecordSize;
    }
    return bytes;
}

KeyAssignments DecodeAssignmentRecords(std::span<const std::uint8_t, kAssignmentFileSize> bytes) {
    KeyAssignments assignments;
    std::size_t offset = 0;
    for (KeyAssignment& record : assignments) {
        // The fields are read in the same order and at the same offsets that
        // EncodeAssignmentRecords writes them.
        record = {ReadLe32(bytes, offset), ReadLe32(bytes, offset + 4),
                  ReadLe32(bytes, offset + 8)};
        offset += kAssignmentRecordSize;
    }
    return assignments;
}

}  // namespace lumora
