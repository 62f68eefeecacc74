#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumora {

// The keyboard's reports, files and image store multi-byte fields little-endian,
// whatever the host's byte order.

inline std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(ReadLe16(bytes, offset)) |
           static_cast<std::uint32_t>(ReadLe16(bytes, offset + 2)) << 16;
}

inline void WriteLe16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteLe32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    WriteLe16(bytes, offset, static_cast<std::uint16_t>(value));
    WriteLe16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace lumora
