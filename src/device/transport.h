#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

// Every report on the wire, in both directions, is 17 bytes with the report id
// in byte 0.
inline constexpr std::size_t kReportSize = 17;
using Report = std::array<std::uint8_t, kReportSize>;

// One HID interface as enumeration sees it.
struct HidInterfaceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;
    // False when the interface exists but this user may not open it
    // (on Linux: the hidraw node's permissions).
    bool accessible = true;
    // The serial number from the HID attributes (an emulator's: its socket's
    // file name); empty when the keyboard reports none. Initialised here so
    // that brace lists ending at accessible stay complete.
    std::string serialNumber = {};
    // The USB bus and port path ("1-2.4") of a hidraw node; empty otherwise.
    std::string location = {};
};

enum class IoResult {
    Ok,           // the report was written or read
    Timeout,      // nothing arrived within the time-out
    Gone,         // the keyboard was unplugged (or the peer closed its end)
    Failed,       // the system refused the transfer
    Interrupted,  // Interrupt ended the read
};

// A read time-out that never expires: the read ends with a report, a failure
// or Interrupt.
inline constexpr std::chrono::milliseconds kNoTimeout{-1};

// One opened keyboard interface. Write and Read may be called from different
// threads at the same time; Read blocks for at most its time-out.
class HidConnection {
public:
    virtual ~HidConnection() = default;
    virtual IoResult Write(const Report& report) = 0;
    virtual IoResult Read(Report& report, std::chrono::milliseconds timeout) = 0;
    // Ends a blocked Read at once, and every later one, with
    // IoResult::Interrupted: the link calls it when it lets the connection go.
    virtual void Interrupt() = 0;
    // The system's words for the last failed Write; empty when it has none.
    virtual std::string WriteError() const { return {}; }
};

// A way of reaching keyboards: hidapi, the in-process simulated keyboard or an
// external emulator on a local socket.
class HidTransport {
public:
    virtual ~HidTransport() = default;
    virtual std::vector<HidInterfaceInfo> Enumerate() = 0;
    // Opens the interface for reading and writing; null when that fails.
    virtual std::unique_ptr<HidConnection> Open(const std::string& path) = 0;
    // The connection the last search left open to the interface at path,
    // handed over so that a link elsewhere need not connect again; null when
    // there is none (most transports connect only on Open).
    virtual std::unique_ptr<HidConnection> TakeOpened(const std::string& path) {
        static_cast<void>(path);
        return nullptr;
    }
    // True when other programs can reach the same keyboards (hidraw, an
    // emulator's socket), so that exchanges must take the keyboard's lock.
    virtual bool SharedAcrossProcesses() const { return true; }
};

}  // namespace lumora
