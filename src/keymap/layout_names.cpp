/*
 * Keeps the layout names in list order and maps between index and name. An index that names no
 * layout falls back to the index of kDefaultLayoutName.
 */
#include "keymap/layout_names.h"

#include <array>

namespace lumora {
namespace {

// In the order the layout list shows them; the empty name closes the list.
constexpr std::array<std::string_view, kLayoutCount + 1> kLayoutNames = {
    "Czech",  "Danish",  "France",  "Germany_V1", "Germany_V2", "Hebrew", "Iceland",
    "Norway", "Spanish", "Swedish", "UK",         "USA",        "",
};

}  // namespace

int LayoutCount() {
    int count = 0;
    // Stops on the closing empty entry, so this gives 12.
    while (!kLayoutNames[count].empty()) {
        ++count;
    }
    return count;
}

std::string_view LayoutName(int layoutIndex) {
    if (layoutIndex < 0 || layoutIndex >= kLayoutCount) {
        return {};
    }
    return kLayoutNames[layoutIndex];
}

int LayoutIndexOf(std::string_view name) {
    for (int index = 0; index < LayoutCount(); ++index) {
        if (kLayoutNames[index] == name) {
            return index;
        }
    }
    return -1;
}

int ValidLayoutIndex(int layoutIndex) {
    // Example: 12 or -1 gives an empty name, so the result is the index of "France", 2.
    return LayoutName(layoutIndex).empty() ? LayoutIndexOf(kDefaultLayoutName) : layoutIndex;
}

bool LayoutHasKey55(int layoutIndex) {
    const std::string_view name = LayoutName(layoutIndex);
    // An index outside 0 to 11 gives an empty name, which equals neither, so the result is true.
    return name != "USA" && name != "Hebrew";
}

}  // namespace lumora
