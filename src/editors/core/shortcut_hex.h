#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// A code sequence as app.ini keeps it: two lowercase hex digits per byte, no
// separators ("e0e129ff"); an empty sequence gives an empty text.
std::string HexSequenceText(std::span<const std::uint8_t> sequence);

// Reads pairs of hex digits (either case, high digit first) from the start.
// Stops at the first pair that is not two hex digits, so a single last digit
// is dropped ("e30" gives E3), and after maxBytes bytes.
std::vector<std::uint8_t> ParseHexSequence(std::string_view text, std::size_t maxBytes);

}  // namespace lumora
