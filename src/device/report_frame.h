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
// Bytes 3 to 6 of that report: the sleep time in milliseconds, little-endian.
inline constexpr std::size_t kSleepTimeValue = 3;
// Bytes 4 to 7 of a response report: the touch count or the sleep time.
inline constexpr std::size_t kResponseValue = 4;
inline constexpr std::size_t kHandshakeLength = 14;
inline constexpr std::size_t kDeviceNameLength = 16;
// Data bytes of one data report, from byte 1 on.
inline constexpr std::size_t kDataOffset = 1;
inline constexpr std::size_t kDataPerReport = 16;
// Byte 2 of a response report: only kStatusAccepted counts as success. A
// transfer's header and block trailers are answered with it or with
// kStatusRejected.
inline constexpr std::uint8_t kStatusAccepted = 1;
inline constexpr std::uint8_t kStatusRejected = 2;

using DeviceName = std::array<std::uint8_t, kDeviceNameLength>;

// The sum of bytes 0 to 15 modulo 256 (the report id included).
std::uint8_t Checksum(const Report& report);

// True when every byte is zero, as unused bytes of a report must be.
bool AllZero(std::span<const std::uint8_t> bytes);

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
// The 16 data bytes of a data report.
std::span<const std::uint8_t, kDataPerReport> DataOf(const Report& report);

// The reports of the command set, each built in one place.
Report PlainCommand(std::uint8_t code);  // no argument, no payload
Report HandshakeCommand();
// The text must be kHandshakeLength characters; it is sent without a terminator.
Report HandshakeData(std::string_view text);
Report SleepTimeWrite(std::uint32_t milliseconds);
Report SleepTimeRead();
Report RenameCommand();
Report RenameData(const DeviceName& name);

// A view of an input report.
class ResponseReport {
public:
    explicit ResponseReport(const Report& bytes) : m_bytes(bytes) {}
    std::uint8_t reportId() const { return m_bytes[0]; }
    std::uint8_t code() const { return m_bytes[1]; }
    std::uint8_t status() const { return m_bytes[2]; }
    // The touch count or the sleep time in milliseconds.
    std::uint32_t value() const;
    // The exchange result: -1 when byte 0 is not the report id, else the
    // status byte.
    int result() const { return reportId() != kReportId ? -1 : status(); }
    // For a status report: the keyboard is ready when byte 4 or 5 is not zero.
    bool ready() const { return m_bytes[4] != 0 || m_bytes[5] != 0; }

private:
    const Report& m_bytes;
};

}  // namespace lumora
