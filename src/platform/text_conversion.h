#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// The narrow ("ANSI") text of the program is UTF-8. Returns the longest prefix
// of text that fits in maxBytes bytes without splitting a character.
std::string CutToBytes(std::string_view text, std::size_t maxBytes);

enum class ByteOrder { Little, Big };

// Conversions between UTF-8 and UTF-16 byte streams of either byte order.
// Malformed input becomes U+FFFD and an odd last byte is dropped; a caller
// that must not change a file checks that the text converts back to its bytes.
std::string Utf16ToUtf8(std::string_view utf16, ByteOrder order);
std::string Utf8ToUtf16(std::string_view utf8, ByteOrder order);

}  // namespace lumora
