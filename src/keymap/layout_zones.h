#pragma once

#include <vector>

#include "keymap/key_map_types.h"

namespace lumora {

// Gives the zones the key codes and the left Shift edge of a layout: codes back
// to their defaults, the side-panel exchange of "Germany_V1", and the edge that
// left Shift shares with key 55. Panel bytes (with their assignment marks) and
// all other edges stay. An index outside 0 to 11 means "France".
void ApplyLayoutToZones(int layoutIndex, const KeySlots& slots, KeyZones& zones);

// The layouts whose default zones equal these (assignment marks aside), in
// layout-index order.
std::vector<int> LayoutsMatchingZones(const KeyZones& zones);

}  // namespace lumora
