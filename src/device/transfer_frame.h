#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "device/transport.h"

namespace lumora {

// A block transfer sends an image under code 0x12, 0x13 or 0x14: a transfer
// header announcing the image's length and its two sums, then per block of up
// to kTransferBlockSize bytes the block's data reports and a trailer with the
// block's two sums. The keyboard answers the header and every trailer with
// kStatusAccepted or kStatusRejected; a rejection ends the transfer.
inline constexpr std::size_t kTransferBlockSize = 1024;
// The one length besides 0 that the keyboard takes under code 0x14.
inline constexpr std::size_t kLayoutImageLength = 4096;
// The header announces the length in 32 bits; a longer image cannot be sent.
inline constexpr std::uint64_t kMaxTransferLength = 0xFFFF'FFFFu;

// The two sums of a run of bytes: the byte sum adds the bytes, the word sum
// adds the run's little-endian 32-bit words (the last one padded with
// zeros); both modulo 2^32.
struct TransferSums {
    std::uint32_t byteSum = 0;
    std::uint32_t wordSum = 0;

    bool operator==(const TransferSums&) const = default;
};

TransferSums SumsOf(std::span<const std::uint8_t> bytes);
// The sums of a run that continues with bytes; sums holds those of the run so
// far, whose length is a multiple of 4, so that the words stay aligned.
void AddSums(TransferSums& sums, std::span<const std::uint8_t> bytes);

// What a transfer header announces.
struct TransferAnnouncement {
    std::uint32_t length = 0;
    TransferSums sums;
};

// The header of a transfer under code for this image: a command report with
// the length in bytes 2 to 5 and the sums in bytes 6 to 13, little-endian.
Report TransferHeader(std::uint8_t code, std::span<const std::uint8_t> image);
Report TransferHeader(std::uint8_t code, const TransferAnnouncement& announcement);
// Reads a header's announcement; false when its bytes after the sums (14 and
// 15) are not zero. The checksum is the caller's to judge.
bool ReadTransferHeader(const Report& header, TransferAnnouncement& announcement);

// The trailer after the data reports of one block: the report id and the
// block's sums in bytes 1 to 8, zeros after them.
Report BlockTrailer(std::span<const std::uint8_t> block);
// Reads a trailer's sums; false when a byte after them is not zero.
bool ReadBlockTrailer(const Report& trailer, TransferSums& sums);

}  // namespace lumora
