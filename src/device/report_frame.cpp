#include "device/report_frame.h"

#include <algorithm>

#include "platform/little_endian.h"

namespace lumora {

std::uint8_t Checksum(const Report& report) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        sum += report[i];
    }
    return static_cast<std::uint8_t>(sum);
}

bool AllZero(std::span<const std::uint8_t> bytes) {
    return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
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
                report.begin() + kDataOffset);
    return report;
}

std::span<const std::uint8_t, kDataPerReport> DataOf(const Report& report) {
    return std::span(report).subspan<kDataOffset, kDataPerReport>();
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
    return CommandReport(CMD_SLEEP_TIME)
        .Set(2, kSleepTimeWrite)
        .SetLe32(kSleepTimeValue, milliseconds)
        .Build();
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

std::uint32_t ResponseReport::value() const {
    return ReadLe32(m_bytes, kResponseValue);
}

}  // namespace lumora
