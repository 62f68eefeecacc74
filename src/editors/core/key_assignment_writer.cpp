#include "editors/core/key_assignment_writer.h"

#include <algorithm>

#include "keymap/key_map_store.h"

namespace lumora {

bool WriteKeyAssignment(int keyIndex, AssignKind kind, int row,
                        std::span<const std::uint8_t> payload) {
    if (KeyRowByIndex(keyIndex) == nullptr || row < 0 ||
        !IsPageRow(kind, static_cast<std::uint32_t>(row)) || payload.size() > kPayloadCapacity) {
        return false;
    }
    g_keyAssignments[keyIndex] = {kind, static_cast<std::uint32_t>(row), 0};
    std::ranges::copy(payload, g_keyPayloads[keyIndex].begin());
    g_payloadLengths[keyIndex] = static_cast<std::uint8_t>(payload.size());
    return true;
}

}  // namespace lumora
