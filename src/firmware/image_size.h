#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lumora {

// Far more than the firmware of either module needs: a larger file is most
// likely not a firmware image, and it would hold the keyboard in its transfer
// for minutes (1 200 000 bytes take about 76 000 reports).
inline constexpr std::uint64_t kLargeImageBytes = 1'200'000;

enum class ImageSizeClass {
    Ordinary,
    Large,    // more than kLargeImageBytes: sent only when the user insists
    TooLong,  // more than a transfer header can announce: never sent
};

ImageSizeClass ClassOfImageSize(std::uint64_t bytes);

// The length that the file's folder entry states; nothing for a file that is
// missing or no regular file.
std::optional<std::uint64_t> ImageFileSize(const std::filesystem::path& image);

// Whole minutes, at least 1, that a transfer of bytes takes at one report per
// millisecond: the header, a data report per 16 bytes and a trailer per block.
std::uint64_t TransferMinutes(std::uint64_t bytes);

}  // namespace lumora
