#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "device/hid_link.h"
#include "device/report_frame.h"

namespace lumora {

class WireTrace;

// The keyboard's command set on top of the report transport, with the results
// that response reports leave behind. Needs no window: the application owns
// one and hands it to the dialogs; lumoractl and the tests use it directly.
//
// Every input report is stored by its byte 1 (a count report updates the
// touch count wherever it turns up), but a command's result comes only from
// an answer whose byte 1 is that command's code: other reports are stored and
// skipped, within the same wait. Reports still queued when a command is sent
// are stored and dropped first.
//
// Every operation returns true on success and records why it failed
// (lastError()). Each starts with the same guard: without an open keyboard it
// writes "Can't find device!" to the debugger output and sends nothing.
class DeviceLink : public HidLink {
public:
    explicit DeviceLink(std::unique_ptr<HidTransport> transport);
    ~DeviceLink() override;

    // The text that stands in when app.ini has no handshake setting; only the
    // simulated keyboard's own text is ever given here.
    void SetHandshakeFallback(std::string text);
    // Failed exchanges leave a note with their reason in this trace (none: no
    // notes). Set it before the first exchange; it must outlive the link.
    void SetTrace(WireTrace* trace) { m_trace = trace; }
    // app.ini [device] handshake (or the fallback when the key is missing);
    // nothing unless it is exactly 14 printable ASCII characters.
    std::optional<std::string> HandshakeText() const;
    // Why HandshakeText() gives nothing, so that the user is told the right
    // fix: no setting at all, or one that is not 14 printable characters.
    enum class HandshakeSetting { Usable, Missing, Malformed };
    HandshakeSetting CheckHandshakeSetting() const;

    // Waits for the answer to command code, storing every report it consumes,
    // and returns -2 (no answer within the limit, or the wait ended by a
    // close or cancel), -1 (the answer's byte 0 is not the report id) or the
    // answer's status byte. The answer is copied to *answer when given.
    int WaitResponse(std::uint8_t code, std::chrono::milliseconds limit = kResponseWait,
                     CancelToken* cancel = nullptr, Report* answer = nullptr);

    // A cancelled token ends the wait for an answer at once.
    bool Handshake(CancelToken* cancel = nullptr);
    bool SetSleepTime(std::uint32_t milliseconds);
    // Leaves milliseconds untouched on failure.
    bool GetSleepTime(std::uint32_t& milliseconds);
    // Clears the version block first; the keyboard's first answer lands there.
    bool ReadVersionBlock();
    // Sends the device name; an all-zero name succeeds without any traffic.
    bool SetDeviceName();
    // Closes the link when the keyboard accepts the leave.
    bool LeaveDevice();
    // The commands without payload (read count, reset count, read status):
    // guard, one send and one wait; true when the result is 1.
    bool SendPlainCommand(std::uint8_t code, CancelToken* cancel = nullptr);
    // Guard, drop what is queued, send report and wait for the answer to
    // answerCode; true when its result is 1. For sequences such as the block
    // transfer that build their own reports.
    bool Exchange(const Report& report, std::uint8_t answerCode,
                  std::chrono::milliseconds limit = kResponseWait, CancelToken* cancel = nullptr,
                  Report* answer = nullptr);
    // Guard and send one report that the keyboard does not answer (a data
    // report of a transfer).
    bool SendData(const Report& report);
    // Stores and drops every report still queued, so that none of them can
    // pass for the answer to what is sent next.
    void DropQueued();

    float touchCount() const;
    Report statusBlock() const;
    void ClearStatusBlock();
    Report versionBlock() const;
    DeviceName deviceName() const;
    void setDeviceName(const DeviceName& name);

    // Calls handler with each touch count that a report carries, on the thread
    // that took the report; null calls nothing. Once this returns, the handler
    // it replaced is neither running nor called again.
    void SetTouchCountHandler(std::function<void(float)> handler);

private:
    bool GuardOpen() const;
    // The setting and the text it gives, read once.
    struct HandshakeLookup {
        std::string setting;
        std::string text;
    };
    HandshakeLookup LookUpHandshake() const;
    bool TwoPacketExchange(std::uint8_t code, const Report& command, const Report& data,
                           CancelToken* cancel = nullptr);
    void Store(const Report& report);
    bool NoteFailure();

    std::string m_handshakeFallback;
    WireTrace* m_trace = nullptr;
    std::mutex m_handlerMutex;  // held while the handler is changed or runs
    std::function<void(float)> m_onTouchCount;
    mutable std::mutex m_resultsMutex;  // the stored results below
    float m_touchCount = 0;
    Report m_statusBlock{};
    Report m_versionBlock{};
    DeviceName m_deviceName{};
};

}  // namespace lumora
