#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumora {

// Compresses data into one gzip member (as gzip and tar -z read it). False
// when zlib fails.
bool GzipCompress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& compressed);

}  // namespace lumora
