#include "device/report_frame.h"

#include <algorithm>

#include "platform/little_endian.h"

namespace lumora {

namespace {

// Transfer header: image length and its two sums, little-endian.
constexpr std::size_t kHeaderLength = 2;
constexpr std::size_t kHeaderByteSum = 6;
constexpr std::size_t kHeaderWordSum = 10;
// Block trailer: the block's two sums after the report id.
constexpr std::size_t kTrailerByteSum = 1;
constexpr std::size_t kTrailerWordSum = 5;

}  // namespace

std::uint8_t Checksum(const Report& report) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        sum += report[i];
    }
    return static_cast<std::uint8_t>(sum);
}

std::uint32_t ByteSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::uint8_t byte : bytes) {
        sum += byte;
    }
    return sum;
}

std::uint32_t WordSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        sum += static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    }
    return sum;
}

CommandReport::CommandReport(std::uint8_t code) {
    m_bytes[0] = kReportId;
    m_bytes[1] = code;
}

CommandReport& CommandReport::Set(std::size_t index, std::uint8_t value) {
    m_bytes[index] = value;
    return *this;
}

CommandReport& CommandReport::SetLe32(std::size_t index, std::uint32_t value) {
    WriteLe32(m_bytes, index, value);
    return *this;
}

Report CommandReport::Build() const {
    Report report = m_bytes;
    report[16] = Checksum(report);
    return report;
}

Report DataReport(std::span<const std::uint8_t> data) {
    Report report{};
    report[0] = kReportId;
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), kDataPerReport),
                report.begin() + 1);
    return report;
}

Report PlainCommand(std::uint8_t code) {
    return CommandReport(code).Build();
}

Report HandshakeCommand() {
    return CommandReport(CMD_HANDSHAKE).Set(2, kHandshakeLength).Build();
}

Report HandshakeData(std::string_view text) {
    return DataReport({reinterpret_cast<const std::uint8_t*>(text.data()),
                       std::min(text.size(), kHandshakeLength)});
}

Report SleepTimeWrite(std::uint32_t milliseconds) {
    return CommandReport(CMD_SLEEP_TIME).Set(2, kSleepTimeWrite).SetLe32(3, milliseconds).Build();
}

Report SleepTimeRead() {
    return PlainCommand(CMD_SLEEP_TIME);
}

Report RenameCommand() {
    return CommandReport(CMD_RENAME).Set(2, kDeviceNameLength).Build();
}

Report RenameData(const DeviceName& name) {
    return DataReport(name);
}

Report TransferHeader(std::uint8_t code, std::span<const std::uint8_t> image) {
    return CommandReport(code)
        .SetLe32(kHeaderLength, static_cast<std::uint32_t>(image.size()))
        .SetLe32(kHeaderByteSum, ByteSum(image))
        .SetLe32(kHeaderWordSum, WordSum(image))
        .Build();
}

Report BlockTrailer(std::span<const std::uint8_t> block) {
    Report report{};
    report[0] = kReportId;
    WriteLe32(report, kTrailerByteSum, ByteSum(block));
    WriteLe32(report, kTrailerWordSum, WordSum(block));
    return report;
}

std::uint32_t ResponseReport::value() const {
    return ReadLe32(m_bytes, 4);
}

}  // namespace lumora
