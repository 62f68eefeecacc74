#pragma once

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace lumora {

// The scan value (editor_key_table.h, without the Alt mark) of the physical
// key of an event, from its native scan code; none when the event carries no
// native scan code of a known key.
std::optional<std::uint16_t> ScanValueOfKey(const QKeyEvent& event);

}  // namespace lumora
