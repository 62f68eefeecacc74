#pragma once

#include <span>
#include <string>
#include <string_view>

#include "keymap/key_map_types.h"

namespace lumora {

// The slots (special keys first, then the others, each group in key-index
// order) and the zones of every key with its default code and touch zone.
void BuildDefaultZones(KeySlots& slots, KeyZones& zones);
KeySlots DefaultKeySlots();

// A zeroed image with the header (magic, key counts) and the zones.
void BuildDefaultImage(KeySlots& slots, KeyZones& zones, LayoutImage& image);

// The 112 zones at image offset 64, in slot order.
void WriteZones(const KeyZones& zones, LayoutImage& image);
KeyZones ReadZones(const LayoutImage& image);

// The first key, in key-index order, whose zone carries code; -1 for none.
int FindKeyByCode(const KeySlots& slots, const KeyZones& zones, std::uint8_t code);

// The device name bytes of the image: from offset 17 up to the first zero.
std::string ImageDeviceName(const LayoutImage& image);

// Stores at most the first 16 characters of a UTF-8 name: their number at
// offset 16 and as many of their bytes as fit in 16 at offset 17, zero-padded.
void SetImageDeviceName(LayoutImage& image, std::string_view name);

}  // namespace lumora
