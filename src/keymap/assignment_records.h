#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "keymap/key_map_types.h"

namespace lumora {

// The content of bt_info.bin: the 112 records in key-index order, each as
// kind, row and column, unsigned 32-bit little-endian.
using AssignmentRecordBytes = std::array<std::uint8_t, kAssignmentFileSize>;

AssignmentRecordBytes EncodeAssignmentRecords(const KeyAssignments& assignments);
KeyAssignments DecodeAssignmentRecords(std::span<const std::uint8_t, kAssignmentFileSize> bytes);

}  // namespace lumora
