#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Pieces shared by the plain-word reports on the key-map files.

// Something wrong with a key-map file: a stable word for programs and a
// sentence for people.
struct FileFault {
    std::string reason;
    std::string sentence;
};

// The legend of a key in a layout on one line: "!\n1" gives "! 1".
std::string OneLineLegend(int layoutIndex, int keyIndex);

// A number as "0x" and upper-case hex digits, at least digits of them.
std::string HexNumber(std::uint32_t value, int digits);

// Bytes as upper-case hex pairs separated by blanks.
std::string HexBytes(std::span<const std::uint8_t> bytes);

// Text bytes with control characters, quotes and backslashes escaped, quoted.
std::string QuotedBytes(std::string_view bytes);

// "the file holds N bytes, <what> has <expected>" (reason "file-size"); any
// size beyond the expected one counts as "more than <expected>".
FileFault SizeFault(std::size_t size, std::size_t expected, std::string_view what);

// Writes "<what>: valid" or "<what>: damaged: <sentences>"; true when valid.
bool WriteVerdict(std::ostream& out, std::string_view what, const std::vector<FileFault>& faults);

}  // namespace lumora
