#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// Command codes of byte 1 of a command report and of a response report.
inline constexpr std::uint8_t CMD_HANDSHAKE = 0x01;
inline constexpr std::uint8_t CMD_READ_COUNT = 0x02;
inline constexpr std::uint8_t CMD_RESET_COUNT = 0x03;
inline constexpr std::uint8_t CMD_SLEEP_TIME = 0x04;
inline constexpr std::uint8_t CMD_LEAVE = 0x0F;
inline constexpr std::uint8_t CMD_READ_STATUS = 0x10;
inline constexpr std::uint8_t CMD_READ_VERSION = 0x11;
inline constexpr std::uint8_t CMD_FIRMWARE_SEGMENT1 = 0x12;
inline constexpr std::uint8_t CMD_FIRMWARE_SEGMENT2 = 0x13;
inline constexpr std::uint8_t CMD_LAYOUT_UPLOAD = 0x14;
inline constexpr std::uint8_t CMD_RENAME = 0x15;

inline constexpr std::uint8_t kReportId = 0x01;
// Byte 2 of a CMD_SLEEP_TIME command report that writes the sleep time.
inline constexpr std::uint8_t kSleepTimeWrite = 0xAA;
inline constexpr std::size_t kHandshakeLength = 14;
inline constexpr std::size_t kDeviceNameLength = 16;
// Data bytes of one data report.
inline constexpr std::size_t kDataPerReport = 16;

using DeviceName = std::array<std::uint8_t, kDeviceNameLength>;

// The sum of bytes 0 to 15 modulo 256 (the report id included).
std::uint8_t Checksum(const Report& report);

// The two sums of a transfer over a run of bytes: the byte sum adds the
// bytes, the word sum adds the run's little-endian 32-bit words (the last one
// padded with zeros); both modulo 2^32.
std::uint32_t ByteSum(std::span<const std::uint8_t> bytes);
std::uint32_t WordSum(std::span<const std::uint8_t> bytes);

// An output report that carries a command: report id, code, argument and
// payload in bytes 2 to 15, checksum in byte 16 (set by Build).
class CommandReport {
public:
    explicit CommandReport(std::uint8_t code);
    // Sets byte index (2 to 15).
    CommandReport& Set(std::size_t index, std::uint8_t value);
    // Sets bytes index to index+3 to a little-endian number.
    CommandReport& SetLe32(std::size_t index, std::uint32_t value);
    Report Build() const;

private:
    Report m_bytes{};
};

// An output report of 16 data bytes after a command report; shorter data is
// padded with zeros. There is no checksum: byte 16 is data.
Report DataReport(std::span<const std::uint8_t> data);

// The reports of the command set, each built in one place.
Report PlainCommand(std::uint8_t code);  // no argument, no payload
Report HandshakeCommand();
// The text must be kHandshakeLength characters; it is sent without a terminator.
Report HandshakeData(std::string_view text);
Report SleepTimeWrite(std::uint32_t milliseconds);
Report SleepTimeRead();
Report RenameCommand();
Report RenameData(const DeviceName& name);
// The header of a block transfer under code (0x12 to 0x14) for this image.
Report TransferHeader(std::uint8_t code, std::span<const std::uint8_t> image);
// The trailer after the data reports of one block.
Report BlockTrailer(std::span<const std::uint8_t> block);

// A view of an input report.
class ResponseReport {
public:
    explicit ResponseReport(const Report& bytes) : m_bytes(bytes) {}
    std::uint8_t reportId() const { return m_bytes[0]; }
    std::uint8_t code() const { return m_bytes[1]; }
    std::uint8_t status() const { return m_bytes[2]; }
    // Bytes 4 to 7: the touch count or the sleep time in milliseconds.
    std::uint32_t value() const;
    // The exchange result: -1 when byte 0 is not the report id, else the
    // status byte. Only 1 counts as success.
    int result() const { return reportId() != kReportId ? -1 : status(); }
    // For a status report: the keyboard is ready when byte 4 or 5 is not zero.
    bool ready() const { return m_bytes[4] != 0 || m_bytes[5] != 0; }

private:
    const Report& m_bytes;
};

}  // namespace lumora
