/*
 * Checks the header of a layout image: a little-endian 32-bit magic at offset 0, then one-byte
 * special and ordinary key counts. The counts must equal SpecialKeyCount() and the rest of the
 * kKeyCount keys. Each result holds at most one fault.
 */
#include "keymap/image_header.h"

#include "keymap/report_text.h"
#include "platform/little_endian.h"

namespace lumora {

bool HasImageMagic(const LayoutImage& image) {
    return ReadLe32(image, 0) == kImageMagic;
}

std::vector<FileFault> ImageHeaderFaults(const LayoutImage& image) {
    if (!HasImageMagic(image)) {
        return {{"magic", "bad magic " + HexNumber(ReadLe32(image, 0), 8) + ", expected " +
                              HexNumber(kImageMagic, 8)}};
    }
    const int special = image[kSpecialCountOffset];
    const int ordinary = image[kOrdinaryCountOffset];
    // Both counts must match. Either one wrong gives a single "key-counts" fault that names both.
    if (special == SpecialKeyCount() && ordinary == kKeyCount - SpecialKeyCount()) {
        return {};
    }
    return {{"key-counts", "key counts " + std::to_string(special) + " and " +
                               std::to_string(ordinary) + " instead of " +
                               std::to_string(SpecialKeyCount()) + " special and " +
                               std::to_string(kKeyCount - SpecialKeyCount()) + " ordinary keys"}};
}

}  // namespace lumora
