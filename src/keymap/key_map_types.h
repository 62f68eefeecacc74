#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "device/transfer_frame.h"
#include "keymap/key_table.h"

namespace lumora {

// What the user has put on one key, as the assignment editors record it.
// bt_info.bin stores these 12-byte records little-endian in key-index order.
enum AssignKind : std::uint32_t {
    AssignNone = 0,
    AssignMedia = 1,
    AssignShortcut = 2,
    AssignCustomText = 3,
};

struct KeyAssignment {
    std::uint32_t kind = AssignNone;  // an AssignKind; a file can hold any value
    std::uint32_t row = 0;            // editor row the assignment came from
    std::uint32_t column = 0;         // grid column of that row; always 0
    bool operator==(const KeyAssignment&) const = default;
};

// The rows of the assignment pages that a record's row points into: the
// media functions, and the shortcut and custom text tables.
inline constexpr int kMediaRowCount = 16;
inline constexpr int kTableRowCount = 50;

// How many rows the page of a kind has; 0 for no assignment or an unknown kind.
constexpr std::uint32_t PageRowCount(std::uint32_t kind) {
    return kind == AssignMedia                                  ? kMediaRowCount
           : kind == AssignShortcut || kind == AssignCustomText ? kTableRowCount
                                                                : 0;
}

// True when row is a row of the page of kind: every assignment's row must be.
constexpr bool IsPageRow(std::uint32_t kind, std::uint32_t row) {
    return row < PageRowCount(kind);
}

inline constexpr std::size_t kAssignmentRecordSize = 12;
inline constexpr std::size_t kAssignmentFileSize = kAssignmentRecordSize * kKeyCount;  // 1344

// The bytes the keyboard receives for one key's assignment.
inline constexpr std::size_t kPayloadCapacity = 63;

using KeyAssignments = std::array<KeyAssignment, kKeyCount>;
using KeyPayload = std::array<std::uint8_t, kPayloadCapacity>;
using KeyPayloads = std::array<KeyPayload, kKeyCount>;
using PayloadLengths = std::array<std::uint8_t, kKeyCount>;

// How the keyboard learns one key: 10 bytes in the layout image.
struct KeyZone {
    std::uint8_t panel = 0;  // kMainPanel or kSidePanel, plus kAssignedMark
    std::uint8_t code = 0;   // usage, or function number of a special key
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t right = 0;
    std::uint16_t bottom = 0;
    bool operator==(const KeyZone&) const = default;
};

// Set in a zone's panel byte when the key has an entry in the assignment table.
inline constexpr std::uint8_t kAssignedMark = 0x80;
inline constexpr std::size_t kZoneSize = 10;

// Key index -> position ("slot") of the key's zone in the image.
using KeySlots = std::array<std::uint8_t, kKeyCount>;
// The zones in slot order.
using KeyZones = std::array<KeyZone, kKeyCount>;

// The layout image: layout_config.bin and what the keyboard receives under
// code 0x14, of the one length the keyboard takes.
inline constexpr std::size_t kImageSize = kLayoutImageLength;
using LayoutImage = std::array<std::uint8_t, kImageSize>;

inline constexpr std::uint32_t kImageMagic = 0xABCD1234;
inline constexpr std::size_t kSpecialCountOffset = 4;
inline constexpr std::size_t kOrdinaryCountOffset = 5;
inline constexpr std::size_t kEntryCountOffset = 6;
inline constexpr std::size_t kNameLengthOffset = 16;
inline constexpr std::size_t kNameOffset = 17;
inline constexpr std::size_t kNameCapacity = 16;
inline constexpr std::size_t kZonesOffset = 64;
inline constexpr std::size_t kTableOffset = kZonesOffset + kZoneSize * kKeyCount;  // 1184

// Flags of a table entry: a media entry, or the payload length itself; a
// reader takes the length as flags & kPayloadLengthMask (a media entry gives 1).
inline constexpr std::uint8_t kMediaFlags = 0xC1;
inline constexpr std::uint8_t kPayloadLengthMask = 0x3F;

}  // namespace lumora
