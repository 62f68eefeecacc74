#include "keymap/layout_image.h"

#include <algorithm>

#include "platform/little_endian.h"
#include "platform/text_conversion.h"

namespace lumora {
namespace {

// Whether byte begins a UTF-8 character (continuation bytes are 10xxxxxx).
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The leading part of text that holds at most count characters.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsCharacter(text[i]) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

void BuildDefaultZones(KeySlots& slots, KeyZones& zones) {
    int nextSlot = 0;
    for (const bool special : {true, false}) {
        for (int k = 0; k < kKeyCount; ++k) {
            const KeyRow& row = *KeyRowByIndex(k);
            if (IsSpecialUsage(row.usage) != special) {
                continue;
            }
            slots[k] = static_cast<std::uint8_t>(nextSlot);
            zones[nextSlot++] = {row.panel, DefaultKeyCode(row.usage), row.left, row.top, row.right,
                                 row.bottom};
        }
    }
}

KeySlots DefaultKeySlots() {
    KeySlots slots;
    KeyZones zones;
    BuildDefaultZones(slots, zones);
    return slots;
}

void BuildDefaultImage(KeySlots& slots, KeyZones& zones, LayoutImage& image) {
    BuildDefaultZones(slots, zones);
    image.fill(0);
    WriteLe32(image, 0, kImageMagic);
    image[kSpecialCountOffset] = static_cast<std::uint8_t>(SpecialKeyCount());
    image[kOrdinaryCountOffset] = static_cast<std::uint8_t>(kKeyCount - SpecialKeyCount());
    WriteZones(zones, image);
}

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
        if (zones[slots[k]].code == code) {
            return k;
        }
    }
    return -1;
}

std::string ImageDeviceName(const LayoutImage& image) {
    const auto first = image.begin() + kNameOffset;
    const auto last = first + kNameCapacity;
    return std::string(first, std::find(first, last, 0));
}

void SetImageDeviceName(LayoutImage& image, std::string_view name) {
    const std::string_view kept = FirstCharacters(name, kNameCapacity);
    const std::string bytes = CutToBytes(kept, kNameCapacity);
    image[kNameLengthOffset] = static_cast<std::uint8_t>(
        std::ranges::count_if(kept, [](char byte) { return StartsCharacter(byte); }));
    std::fill_n(image.begin() + kNameOffset, kNameCapacity, 0);
    std::ranges::copy(bytes, image.begin() + kNameOffset);
}

}  // namespace lumora
