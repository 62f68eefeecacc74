#pragma once

#include <cstdint>
#include <ostream>
#include <span>

namespace lumora {

// Explains the bytes of a bt_info.bin in plain words: validity and every key
// that has an assignment, with its legend in legendLayout. False, after naming
// what is wrong, when the file is damaged.
bool ExplainAssignmentRecords(std::span<const std::uint8_t> file, int legendLayout,
                              std::ostream& out);

}  // namespace lumora
