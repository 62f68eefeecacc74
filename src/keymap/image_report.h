#pragma once

#include <cstdint>
#include <ostream>
#include <span>

namespace lumora {

// Explains the bytes of a layout_config.bin in plain words: validity, key
// counts, device name, the layouts its zones match and every entry of its
// assignment table. legendLayout chooses the legends when several layouts (or
// none) match. False, after naming what is wrong, when the image is damaged.
bool ExplainLayoutImage(std::span<const std::uint8_t> file, int legendLayout, std::ostream& out);

}  // namespace lumora
