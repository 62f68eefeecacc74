#include "cli/command_words.h"

#include <algorithm>

#include "keymap/key_labels.h"
#include "keymap/layout_names.h"

namespace lumora {

bool IsOneLine(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string UsaKeyLegend(int keyIndex) {
    std::string legend(KeyLabel(LayoutIndexOf("USA"), keyIndex));
    std::ranges::replace(legend, '\n', ' ');
    return legend;
}

}  // namespace lumora
