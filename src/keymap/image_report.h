#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "keymap/report_text.h"

namespace lumora {

// One entry of a layout image's assignment table, with the key its code
// names. The image keeps key strokes alike, whether a shortcut or a custom
// text made them; only media entries stand apart.
struct ImageEntryExplained {
    int key = -1;        // -1 when no key carries the code
    std::string legend;  // the key's legend on one line; empty without a key
    std::uint8_t code = 0;
    bool media = false;
    std::vector<std::uint8_t> payload;
};

// What a layout_config.bin holds. The header and everything after it are
// read only when the file has the image's size and magic (readable).
struct LayoutImageExplanation {
    std::vector<FileFault> faults;  // empty for a valid image
    bool readable = false;
    int specialKeys = 0;
    int ordinaryKeys = 0;
    std::string deviceName;  // the bytes up to the first zero
    int deviceNameLength = 0;
    std::vector<int> matchingLayouts;  // whose zones and codes equal the image's
    int legendLayout = 0;              // the layout the legends come from
    std::size_t declaredEntries = 0;
    std::vector<ImageEntryExplained> entries;  // those that lie whole in the image
    bool valid() const { return faults.empty(); }
};

// Reads the bytes of a layout_config.bin. legendLayout chooses the legends
// when several layouts (or none) match.
LayoutImageExplanation ExplainLayoutImage(std::span<const std::uint8_t> file, int legendLayout);

// The explanation in plain words: validity, key counts, device name, the
// layouts the zones match and every entry of the assignment table. False,
// after naming what is wrong, when the image is damaged.
bool WriteLayoutImageExplanation(const LayoutImageExplanation& image, std::ostream& out);

}  // namespace lumora
