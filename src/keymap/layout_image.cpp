/*
 * Builds, writes and reads the byte image of a layout: a header with magic and key counts, a
 * device name with its length byte, and 112 touch zones. Each key reaches its zone through the
 * slot table, so zones[slots[k]] is key k's zone. Zones are stored and read in slot order, and
 * special keys take the first slots. BuildDefaultZones fills the table that BuildDefaultImage,
 * DefaultKeySlots and the layout code start from.
 */
#include "keymap/layout_image.h"

#include <algorithm>

#include "platform/little_endian.h"
#include "platform/text_conversion.h"

namespace lumora {

void BuildDefaultZones(KeySlots& slots, KeyZones& zones) {
    int nextSlot = 0;
    // Two passes, special keys first. With 8 special keys, slots 0 to 7 hold them and slots 8 to
    // 111 hold the rest, each group in key-index order.
    for (const bool special : {true, false}) {
        for (int k = 0; k < kKeyCount; ++k) {
            // k stays within 0 to 111, so KeyRowByIndex never returns nullptr here.
            const KeyRow& row = *KeyRowByIndex(k);
            if (IsSpecialUsage(row.usage) != special) {
                continue;
            }
            // nextSlot never passes 111, so the cast to a byte loses nothing.
            slots[k] = static_cast<std::uint8_t>(nextSlot);
            zones[nextSlot++] = {row.panel, DefaultKeyCode(row.usage), row.left, row.top, row.right,
                                 row.bottom};
        }
    }
}

// Runs the full build and drops the zones, for callers that need only the key-to-slot mapping.
KeySlots DefaultKeySlots() {
    KeySlots slots;
    KeyZones zones;
    BuildDefaultZones(slots, zones);
    return slots;
}

void BuildDefaultImage(KeySlots& slots, KeyZones& zones, LayoutImage& image) {
    BuildDefaultZones(slots, zones);
    // Zeroing first leaves the name empty (length byte 0) and every byte the header does not set
    // at zero.
    image.fill(0);
    WriteLe32(image, 0, kImageMagic);
    image[kSpecialCountOffset] = static_cast<std::uint8_t>(SpecialKeyCount());
    image[kOrdinaryCountOffset] = static_cast<std::uint8_t>(kKeyCount - SpecialKeyCount());
    WriteZones(zones, image);
}

// Each zone is a panel byte, a code byte, then left, top, right and bottom as little-endian 16-bit
// values at +2 to +8. ReadZones reads the same layout back.
void WriteZones(const KeyZones& zones, LayoutImage& image) {
    std::size_t offset = kZonesOffset;
    for (const KeyZone& zone : zones) {
        image[offset] = zone.panel;
        image[offset + 1] = zone.code;
        WriteLe16(image, offset + 2, zone.left);
        WriteLe16(image, offset + 4, zone.top);
        WriteLe16(image, offset + 6, zone.right);
        WriteLe16(image, offset + 8, zone.bottom);
        offset += kZoneSize;
    }
}

KeyZones ReadZones(const LayoutImage& image) {
    KeyZones zones;
    std::size_t offset = kZonesOffset;
    for (KeyZone& zone : zones) {
        zone = {image[offset],
                image[offset + 1],
                ReadLe16(image, offset + 2),
                ReadLe16(image, offset + 4),
                ReadLe16(image, offset + 6),
                ReadLe16(image, offset + 8)};
        offset += kZoneSize;
    }
    return zones;
}

int FindKeyByCode(const KeySlots& slots, const KeyZones& zones, std::uint8_t code) {
    for (int k = 0; k < kKeyCount; ++k) {
        // The search runs in key order through the slots, not in slot order. When two keys share a
        // code, the lower key index wins.
        if (zones[slots[k]].code == code) {
            return k;
        }
    }
    return -1;
}

std::string ImageDeviceName(const LayoutImage& image) {
    const auto first = image.begin() + kNameOffset;
    const auto last = first + kNameCapacity;
    // Stops at the first zero in the field. A name that fills the field with no zero is taken
    // whole.
    return std::string(first, std::find(first, last, 0));
}

bool SetImageDeviceName(LayoutImage& image, std::string_view name) {
    const std::string bytes = CutToBytes(name, kNameCapacity);
    image[kNameLengthOffset] = static_cast<std::uint8_t>(bytes.size());
    // Clearing the field before copying drops any tail of a longer earlier name, which
    // ImageDeviceName would otherwise read up to its zero.
    std::fill_n(image.begin() + kNameOffset, kNameCapacity, 0);
    std::ranges::copy(bytes, image.begin() + kNameOffset);
    // Example: a 20-byte name keeps at most 16 bytes and returns false. Equal sizes mean nothing
    // was cut.
    return bytes.size() == name.size();
}

}  // namespace lumora
