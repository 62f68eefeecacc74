#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "device/hid_link.h"

namespace lumora {

using DeviceName = std::array<std::uint8_t, 16>;

// The keyboard's command set on top of the report transport, with the results
// that response reports leave behind. Needs no window: the main panel owns one
// and lumoractl and the tests use it directly.
//
// Every operation returns true on success. Each starts with the same guard:
// without an open keyboard it writes "Can't find device!" to the debugger
// output and sends nothing.
class DeviceLink : public HidLink {
public:
    static constexpr std::size_t kHandshakeLength = 14;

    explicit DeviceLink(std::unique_ptr<HidTransport> transport);

    // The text that stands in when app.ini has no handshake setting; only the
    // simulated keyboard's own text is ever given here.
    void SetHandshakeFallback(std::string text);
    // app.ini [device] handshake (or the fallback when the key is missing);
    // nothing unless it is exactly 14 printable ASCII characters.
    std::optional<std::string> HandshakeText() const;

    // Waits for and consumes one input report, stores what its byte 1 calls
    // for and returns -2 (silence), -1 (wrong report id) or the status byte.
    int WaitResponse();

    bool Handshake();
    bool SetSleepTime(std::uint32_t milliseconds);
    // Leaves milliseconds untouched on failure.
    bool GetSleepTime(std::uint32_t& milliseconds);
    // Clears the version block first; the keyboard's answer lands there.
    bool ReadVersionBlock();
    // Sends the device name; an all-zero name succeeds without any traffic.
    bool SetDeviceName();
    // Closes the link when the keyboard accepts the leave.
    bool LeaveDevice();
    // The commands without payload (read count, reset count, read status):
    // guard, one send and one wait; true when the result is 1.
    bool SendPlainCommand(std::uint8_t code);

    float touchCount() const;
    Report statusBlock() const;
    void ClearStatusBlock();
    Report versionBlock() const;
    DeviceName deviceName() const;
    void setDeviceName(const DeviceName& name);

    // Called with each touch count that a consumed report carries, on the
    // thread that consumed it. Set it before the first exchange.
    std::function<void(float)> onTouchCount;

private:
    bool GuardOpen() const;
    // WaitResponse that hands back the consumed report.
    int Await(Report& report);
    // Sends one report and waits for its answer; true when the result is 1.
    bool Exchange(const Report& report, Report& answer);
    bool Exchange(const Report& report);
    bool TwoPacketExchange(const Report& command, const Report& data);
    void Store(const Report& report);

    std::string m_handshakeFallback;
    mutable std::mutex m_resultsMutex;  // the stored results below
    float m_touchCount = 0;
    Report m_statusBlock{};
    Report m_versionBlock{};
    DeviceName m_deviceName{};
};

}  // namespace lumora
