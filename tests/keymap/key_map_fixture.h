#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "keymap/assignment_table.h"
#include "keymap/layout_image.h"

namespace lumora {

// A key map of its own, for the pure encode and decode functions.
struct KeyMap {
    KeyAssignments assignments{};
    KeyPayloads payloads{};
    PayloadLengths lengths{};
    KeySlots slots{};
    KeyZones zones{};
    LayoutImage image{};

    KeyMap() { BuildDefaultImage(slots, zones, image); }

    void Assign(int key, std::uint32_t kind, const std::vector<std::uint8_t>& payload) {
        assignments[key] = {kind, 0, 0};
        std::ranges::copy(payload, payloads[key].begin());
        lengths[key] = static_cast<std::uint8_t>(payload.size());
    }
    bool Encode() { return EncodeAssignments(assignments, payloads, lengths, slots, zones, image); }
    bool DecodeInto(KeyPayloads& decodedPayloads, PayloadLengths& decodedLengths) const {
        return DecodeAssignments(image, slots, zones, decodedPayloads, decodedLengths);
    }
};

inline const std::vector<std::uint8_t> kCtrlShiftEsc = {0xE0, 0xE1, 0x29, 0xFF};

}  // namespace lumora
