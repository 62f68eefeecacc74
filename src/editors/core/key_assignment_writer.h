#pragma once

#include <cstdint>
#include <span>

#include "keymap/key_map_types.h"

namespace lumora {

// Gives a key what an editor page chose for it: the record {kind, row, 0},
// the payload in the first bytes of the key's buffer and its length. The
// buffer's later bytes keep what they held; the length says where it ends.
// False, with nothing changed, for a key index outside 0 to 111, a row that
// is not on the kind's page (IsPageRow) or a payload longer than 63 bytes.
bool WriteKeyAssignment(int keyIndex, AssignKind kind, int row,
                        std::span<const std::uint8_t> payload);

}  // namespace lumora
