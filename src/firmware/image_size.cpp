/*
 * Sorts image lengths against the transfer limit and the large-image limit, reads a file's length
 * from its folder entry, and estimates a transfer's duration from its report count.
 */
#include "firmware/image_size.h"

#include <algorithm>

#include "device/report_frame.h"
#include "device/transfer_frame.h"

namespace lumora {

namespace {

// One report per millisecond makes 60 000 reports a minute.
constexpr std::uint64_t kReportsPerMinute = 60'000;

constexpr std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) {
    return (a + b - 1) / b;
}

}  // namespace

ImageSizeClass ClassOfImageSize(std::uint64_t bytes) {
    // TooLong is tested first, so a length above both limits is TooLong, never Large.
    if (bytes > kMaxTransferLength) {
        return ImageSizeClass::TooLong;
    }
    return bytes > kLargeImageBytes ? ImageSizeClass::Large : ImageSizeClass::Ordinary;
}

std::optional<std::uint64_t> ImageFileSize(const std::filesystem::path& image) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(image, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

std::uint64_t TransferMinutes(std::uint64_t bytes) {
    // One header report, plus one data report per kDataPerReport bytes, plus one trailer per
    // kTransferBlockSize block, each count rounded up.
    const std::uint64_t reports =
        1 + CeilDiv(bytes, kDataPerReport) + CeilDiv(bytes, kTransferBlockSize);
    // Rounding up means any transfer of up to 60 000 reports takes 1 minute.
    return std::max<std::uint64_t>(1, CeilDiv(reports, kReportsPerMinute));
}

}  // namespace lumora
