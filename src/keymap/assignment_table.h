#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "keymap/key_map_types.h"

namespace lumora {

// One entry of the image's assignment table and its bytes in the payload
// stream (a view into the image).
struct TableEntry {
    std::uint8_t code = 0;
    std::uint8_t flags = 0;
    std::span<const std::uint8_t> payload;
};

struct AssignmentTable {
    std::size_t declaredEntries = 0;  // N at offset 6
    std::vector<TableEntry> entries;  // stops before the first that runs past the image
    bool complete() const { return entries.size() == declaredEntries; }
};

AssignmentTable ReadAssignmentTable(const LayoutImage& image);

// Writes N, the table, the payload stream and the zones into image; in zones
// exactly the keys in the table carry the assigned mark. A media entry sends
// one payload byte. False, with zones and image untouched, when a payload
// length exceeds 63 or table and payloads would not fit in the image.
bool EncodeAssignments(const KeyAssignments& assignments, const KeyPayloads& payloads,
                       const PayloadLengths& lengths, const KeySlots& slots, KeyZones& zones,
                       LayoutImage& image);

// Gives each key named by the table its payload and length back; keys not
// named keep theirs. Never reads past the image: a damaged table stops at the
// first entry that would, keeps what came before and writes one debugger line.
// False when the table was cut short.
bool DecodeAssignments(const LayoutImage& image, const KeySlots& slots, const KeyZones& zones,
                       KeyPayloads& payloads, PayloadLengths& lengths);

}  // namespace lumora
