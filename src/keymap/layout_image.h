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

// Stores a UTF-8 name: its bytes at offset 17, zero-padded, and their number
// at offset 16. A name over 16 bytes is cut at the last character that fits
// whole and false is returned, so that a rename can refuse it (message 396)
// rather than send a name the user did not type.
bool SetImageDeviceName(LayoutImage& image, std::string_view name);

}  // namespace lumora
