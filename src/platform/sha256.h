#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The SHA-256 digest of the bytes, as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace lumora
