#pragma once

#include <string_view>

namespace lumora {

// The twelve national layouts. A layout index is a position in this list; it
// selects the legends of the keys and is what app.ini stores.
inline constexpr int kLayoutCount = 12;

// The layout used when none (or no valid one) has been chosen.
inline constexpr std::string_view kDefaultLayoutName = "France";

// Walks the stored list up to its closing empty name: 12.
int LayoutCount();

// The name of a layout index; empty outside 0 to 11.
std::string_view LayoutName(int layoutIndex);

// The position of the first name equal to name (exact, case-sensitive), or -1.
int LayoutIndexOf(std::string_view name);

// Whether the layout has key 55, the key between left Shift and Z; "USA" and
// "Hebrew" keyboards have a wide left Shift in its place. True for an index
// that names no layout.
bool LayoutHasKey55(int layoutIndex);

// layoutIndex when it names a layout, otherwise the index of "France".
int ValidLayoutIndex(int layoutIndex);

}  // namespace lumora
