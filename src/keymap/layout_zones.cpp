/*
 * Fits the key zones to a national layout and finds which layouts a set of zones matches.
 * ApplyLayoutToZones sets every key's code from its usage, applies the Germany_V1 exchange and
 * moves the edge that left Shift shares with key 55. LayoutsMatchingZones builds each layout's
 * zones through these same functions, so both stay consistent.
 */
#include "keymap/layout_zones.h"

#include <algorithm>
#include <array>
#include <utility>

#include "keymap/layout_image.h"
#include "keymap/layout_names.h"

namespace lumora {
namespace {

// "Germany_V1" exchanges the codes of seven side-panel keys, matched by usage.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 7> kGermanyV1Codes = {{
    {0x53, 0x47},
    {0x54, 0x53},
    {0x49, 0x48},
    {0x4A, 0x49},
    {0x48, 0x54},
    {0x4D, 0x4A},
    {0x47, 0x4D},
}};

constexpr std::uint8_t kLeftShiftCode = 0xE1;
constexpr std::uint8_t kKey55Code = 0x64;

// Layouts without key 55 widen left Shift up to that key's last unit.
constexpr std::uint16_t kShiftEdgeWithoutKey55 = 1005;
constexpr std::uint16_t kShiftEdgeWithKey55 = 582;
constexpr std::uint16_t kKey55RightEdge = 1006;

// Only "Germany_V1" remaps. For example, usage 0x53 becomes code 0x47. Any other usage or layout
// keeps DefaultKeyCode.
std::uint8_t LayoutCode(std::string_view layoutName, std::uint8_t usage) {
    if (layoutName == "Germany_V1") {
        for (const auto& [from, to] : kGermanyV1Codes) {
            if (usage == from) {
                return to;
            }
        }
    }
    return DefaultKeyCode(usage);
}

KeyZone* ZoneWithCode(KeyZones& zones, std::uint8_t code) {
    // Takes the first zone in slot order with this code, or nullptr when no zone carries it.
    const auto found = std::ranges::find(zones, code, &KeyZone::code);
    return found == zones.end() ? nullptr : &*found;
}

}  // namespace

void ApplyLayoutToZones(int layoutIndex, const KeySlots& slots, KeyZones& zones) {
    // ValidLayoutIndex turns an out-of-range index into "France", so name is never empty here.
    const std::string_view name = LayoutName(ValidLayoutIndex(layoutIndex));
    for (int k = 0; k < kKeyCount; ++k) {
        // Codes must be set before the lookups below, which find left Shift and key 55 by code,
        // not by key index.
        zones[slots[k]].code = LayoutCode(name, KeyRowByIndex(k)->usage);
    }
    // Example: "USA" has no key 55, so Shift's right edge becomes 1005 and key 55's zone spans
    // 1005 to 1006. Layouts with key 55 put the edge at 582.
    const std::uint16_t edge = LayoutHasKey55(ValidLayoutIndex(layoutIndex))
                                   ? kShiftEdgeWithKey55
                                   : kShiftEdgeWithoutKey55;
    if (KeyZone* shift = ZoneWithCode(zones, kLeftShiftCode)) {
        shift->right = edge;
    }
    if (KeyZone* key55 = ZoneWithCode(zones, kKey55Code)) {
        key55->left = edge;
        key55->right = kKey55RightEdge;
    }
}

std::vector<int> LayoutsMatchingZones(const KeyZones& zones) {
    // The zones of every layout, built once: an image report compares against
    // all twelve.
    static const std::array<KeyZones, kLayoutCount> layoutZones = [] {
        std::array<KeyZones, kLayoutCount> all;
        for (int layout = 0; layout < kLayoutCount; ++layout) {
            KeySlots slots;
            BuildDefaultZones(slots, all[layout]);
            ApplyLayoutToZones(layout, slots, all[layout]);
        }
        return all;
    }();
    // Works on a copy and clears the assignment mark in each panel byte, because the built zones
    // carry no marks.
    KeyZones unmarked = zones;
    for (KeyZone& zone : unmarked) {
        zone.panel &= static_cast<std::uint8_t>(~kAssignedMark);
    }
    std::vector<int> matches;
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        // Every field of every zone must be equal. Layouts that differ only in legends have
        // identical zones, so a match is often several layouts: the nine with key 55 other than
        // "Germany_V1", or "USA" and "Hebrew" together.
        if (layoutZones[layout] == unmarked) {
            matches.push_back(layout);
        }
    }
    return matches;
}

}  // namespace lumora
