#pragma once

#include <vector>

#include "keymap/key_map_types.h"
#include "keymap/report_text.h"

namespace lumora {

// The header of a layout image: its magic and its key counts. An image whose
// header is wrong is not one the keyboard can use: the store does not load it
// and `lumoractl image show` names it damaged.

bool HasImageMagic(const LayoutImage& image);

// What is wrong with the header (reasons "magic" and "key-counts"); empty
// when it is sound. A wrong magic is named alone, since the rest then means
// nothing.
std::vector<FileFault> ImageHeaderFaults(const LayoutImage& image);

}  // namespace lumora
