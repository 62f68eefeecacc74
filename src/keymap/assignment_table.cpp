/*
 * Reads and writes the assignment table of a layout image. The table is a count N at
 * kEntryCountOffset, then N two-byte pairs (zone code, flags) at kTableOffset, then all payloads
 * back to back in pair order. ReadAssignmentTable turns these bytes into entries whose payloads
 * are views into the image, and DecodeAssignments maps each entry's code back to a key through the
 * slots and zones. EncodeAssignments checks every length and the total size before it writes
 * anything, so a refusal leaves zones and image as they were.
 */
#include "keymap/assignment_table.h"

#include <algorithm>
#include <string>

#include "keymap/layout_image.h"
#include "platform/debug_output.h"

namespace lumora {

// N is one byte, so the table itself always lies inside the image; only the
// payload stream can run past its end.
static_assert(kTableOffset + 2 * 255 <= kImageSize);

// Payload offsets add up: each payload starts after all N pairs and the payloads of the entries
// before it. With N = 2 and lengths 3 and 5, the payloads start at kTableOffset + 4 and
// kTableOffset + 7. A length is the low six bits of flags, so kMediaFlags reads as 1.
AssignmentTable ReadAssignmentTable(const LayoutImage& image) {
    AssignmentTable table;
    table.declaredEntries = image[kEntryCountOffset];
    std::size_t payloadOffset = kTableOffset + 2 * table.declaredEntries;
    for (std::size_t i = 0; i < table.declaredEntries; ++i) {
        const std::uint8_t code = image[kTableOffset + 2 * i];
        const std::uint8_t flags = image[kTableOffset + 2 * i + 1];
        const std::size_t length = flags & kPayloadLengthMask;
        // Stopping at the first overrun, rather than skipping it, keeps the offsets of the kept
        // entries right; complete() then reports the table as cut short.
        if (payloadOffset + length > kImageSize) {
            break;
        }
        // The payload span points into image, so the table must not outlive the image it was read
        // from.
        table.entries.push_back({code, flags, std::span(image).subspan(payloadOffset, length)});
        payloadOffset += length;
    }
    return table;
}

namespace {

// The payload bytes a key sends: a media entry's flags tell the keyboard "one
// byte", so it carries exactly its media code whatever length is stored.
std::size_t WireLength(const KeyAssignment& assignment, std::uint8_t length) {
    // A zero stored length stays zero, so a media key without a payload gets no table entry.
    return assignment.kind == AssignMedia && length != 0 ? 1 : length;
}

}  // namespace

bool EncodeAssignments(const KeyAssignments& assignments, const KeyPayloads& payloads,
                       const PayloadLengths& lengths, const KeySlots& slots, KeyZones& zones,
                       LayoutImage& image) {
    std::size_t entries = 0;
    std::size_t total = 0;
    for (int k = 0; k < kKeyCount; ++k) {
        const std::size_t length = WireLength(assignments[k], lengths[k]);
        if (length > kPayloadCapacity) {
            return false;
        }
        // Each key with a nonzero wire length takes exactly one table entry.
        entries += length != 0;
        total += length;
    }
    if (kTableOffset + 2 * entries + total > kImageSize) {
        return false;
    }

    // Marks of keys that have lost their assignment since an earlier encode go.
    for (KeyZone& zone : zones) {
        zone.panel &= static_cast<std::uint8_t>(~kAssignedMark);
    }
    // Zeroes everything from the zones to the image end, so bytes of a longer earlier table cannot
    // linger. The header before kZonesOffset is kept, and N is written below.
    std::fill(image.begin() + kZonesOffset, image.end(), 0);
    std::size_t pairOffset = kTableOffset;
    std::size_t payloadOffset = kTableOffset + 2 * entries;
    for (int k = 0; k < kKeyCount; ++k) {
        const std::size_t length = WireLength(assignments[k], lengths[k]);
        if (length == 0) {
            continue;
        }
        // The pair names the key by its zone's code, found through its slot; DecodeAssignments
        // searches the zones for that code.
        KeyZone& zone = zones[slots[k]];
        zone.panel |= kAssignedMark;
        image[pairOffset++] = zone.code;
        image[pairOffset++] =
            assignments[k].kind == AssignMedia ? kMediaFlags : static_cast<std::uint8_t>(length);
        // Copies only the wire length, so a media key sends just its first payload byte.
        std::copy_n(payloads[k].begin(), length, image.begin() + payloadOffset);
        payloadOffset += length;
    }
    // entries is at most kKeyCount, so it fits the one-byte count.
    image[kEntryCountOffset] = static_cast<std::uint8_t>(entries);
    // Runs after the marks are set, so the image's zones carry the mark for exactly the keys in
    // the table.
    WriteZones(zones, image);
    return true;
}

bool DecodeAssignments(const LayoutImage& image, const KeySlots& slots, const KeyZones& zones,
                       KeyPayloads& payloads, PayloadLengths& lengths) {
    const AssignmentTable table = ReadAssignmentTable(image);
    // An empty table succeeds without touching any payload or length.
    if (table.declaredEntries == 0) {
        DebugOutput("no fn in useLastConfig");
        return true;
    }
    for (const TableEntry& entry : table.entries) {
        // Codes that no zone carries are skipped. When two entries name the same key, the later
        // one wins.
        const int k = FindKeyByCode(slots, zones, entry.code);
        if (k < 0) {
            continue;
        }
        lengths[k] = static_cast<std::uint8_t>(entry.payload.size());
        std::ranges::copy(entry.payload, payloads[k].begin());
    }
    if (!table.complete()) {
        DebugOutput("layout image damaged: payload of table entry " +
                    std::to_string(table.entries.size() + 1) +
                    " runs past the end of the image; decoding stopped there");
    }
    return table.complete();
}

}  // namespace lumora
