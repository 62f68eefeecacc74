#include "device/transfer_frame.h"

#include "device/report_frame.h"
#include "platform/little_endian.h"

namespace lumora {

namespace {

// Transfer header: the announcement after the report id and the code; the
// two bytes before the checksum are zero.
constexpr std::size_t kHeaderLength = 2;
constexpr std::size_t kHeaderByteSum = 6;
constexpr std::size_t kHeaderWordSum = 10;
constexpr std::size_t kHeaderZerosFrom = 14;
constexpr std::size_t kHeaderZeros = 2;
// Block trailer: the sums after the report id, zeros to the end.
constexpr std::size_t kTrailerByteSum = 1;
constexpr std::size_t kTrailerWordSum = 5;
constexpr std::size_t kTrailerZerosFrom = 9;

}  // namespace

TransferSums SumsOf(std::span<const std::uint8_t> bytes) {
    TransferSums sums;
    AddSums(sums, bytes);
    return sums;
}

void AddSums(TransferSums& sums, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        sums.byteSum += bytes[i];
        sums.wordSum += static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    }
}

Report TransferHeader(std::uint8_t code, std::span<const std::uint8_t> image) {
    return TransferHeader(
        code, {.length = static_cast<std::uint32_t>(image.size()), .sums = SumsOf(image)});
}

Report TransferHeader(std::uint8_t code, const TransferAnnouncement& announcement) {
    return CommandReport(code)
        .SetLe32(kHeaderLength, announcement.length)
        .SetLe32(kHeaderByteSum, announcement.sums.byteSum)
        .SetLe32(kHeaderWordSum, announcement.sums.wordSum)
        .Build();
}

bool ReadTransferHeader(const Report& header, TransferAnnouncement& announcement) {
    announcement.length = ReadLe32(header, kHeaderLength);
    announcement.sums.byteSum = ReadLe32(header, kHeaderByteSum);
    announcement.sums.wordSum = ReadLe32(header, kHeaderWordSum);
    return AllZero(std::span(header).subspan(kHeaderZerosFrom, kHeaderZeros));
}

Report BlockTrailer(std::span<const std::uint8_t> block) {
    const TransferSums sums = SumsOf(block);
    Report report{};
    report[0] = kReportId;
    WriteLe32(report, kTrailerByteSum, sums.byteSum);
    WriteLe32(report, kTrailerWordSum, sums.wordSum);
    return report;
}

bool ReadBlockTrailer(const Report& trailer, TransferSums& sums) {
    sums.byteSum = ReadLe32(trailer, kTrailerByteSum);
    sums.wordSum = ReadLe32(trailer, kTrailerWordSum);
    return AllZero(std::span(trailer).subspan(kTrailerZerosFrom));
}

}  // namespace lumora
