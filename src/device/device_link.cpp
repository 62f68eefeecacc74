#include "device/device_link.h"

#include <algorithm>
#include <cstdio>

#include "device/wire_trace.h"
#include "platform/debug_output.h"
#include "platform/settings_file.h"

namespace lumora {

namespace {

bool IsHandshakeText(const std::string& text) {
    return text.size() == kHandshakeLength &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Adds which command failed to the calling thread's failure record.
void BlameCommand(std::uint8_t code, bool dataPacket = false) {
    LinkError error = LastLinkFailure();
    error.command = code;
    error.dataPacket = dataPacket;
    RecordLinkFailure(std::move(error));
}

}  // namespace

DeviceLink::DeviceLink(std::unique_ptr<HidTransport> transport) : HidLink(std::move(transport)) {
    SetIdleCountHandler([this](const Report& report) { Store(report); });
}

DeviceLink::~DeviceLink() {
    StopReading();
}

void DeviceLink::SetHandshakeFallback(std::string text) {
    m_handshakeFallback = std::move(text);
}

DeviceLink::HandshakeLookup DeviceLink::LookUpHandshake() const {
    HandshakeLookup lookup;
    lookup.setting = SettingsFile::App().GetString("device", "handshake", "");
    lookup.text = lookup.setting.empty() ? m_handshakeFallback : lookup.setting;
    return lookup;
}

std::optional<std::string> DeviceLink::HandshakeText() const {
    HandshakeLookup lookup = LookUpHandshake();
    if (!IsHandshakeText(lookup.text)) {
        return std::nullopt;
    }
    return std::move(lookup.text);
}

DeviceLink::HandshakeSetting DeviceLink::CheckHandshakeSetting() const {
    const HandshakeLookup lookup = LookUpHandshake();
    if (IsHandshakeText(lookup.text)) {
        return HandshakeSetting::Usable;
    }
    return lookup.setting.empty() ? HandshakeSetting::Missing : HandshakeSetting::Malformed;
}

int DeviceLink::WaitResponse(std::uint8_t code, std::chrono::milliseconds limit,
                             CancelToken* cancel, Report* answer) {
    const Clock::time_point deadline = Clock::now() + limit;
    bool sawOther = false;
    Report report;
    while (WaitReport(report, deadline, cancel)) {
        Store(report);
        const ResponseReport response(report);
        if (response.code() != code) {
            sawOther = true;
            continue;
        }
        if (answer != nullptr) {
            *answer = report;
        }
        const int result = response.result();
        if (result == -1) {
            RecordLinkFailure(LinkFailure::WrongReportId, code);
        } else if (result != kStatusAccepted) {
            RecordLinkFailure(
                {.failure = LinkFailure::Status, .command = code, .status = result, .detail = {}});
        }
        return result;
    }
    if (sawOther && lastError().failure == LinkFailure::NoAnswer) {
        RecordLinkFailure(LinkFailure::OtherAnswer, code);
    } else {
        BlameCommand(code);
    }
    return -2;
}

void DeviceLink::SetTouchCountHandler(std::function<void(float)> handler) {
    std::lock_guard lock(m_handlerMutex);
    m_onTouchCount = std::move(handler);
}

void DeviceLink::Store(const Report& report) {
    switch (ResponseReport(report).code()) {
        case CMD_READ_COUNT: {
            // The keyboard's counter is unsigned; it is read as signed, so
            // counts from 2^31 on show as negative.
            float count =
                static_cast<float>(static_cast<std::int32_t>(ResponseReport(report).value()));
            {
                std::lock_guard lock(m_resultsMutex);
                m_touchCount = count;
            }
            std::lock_guard handling(m_handlerMutex);
            if (m_onTouchCount) {
                m_onTouchCount(count);
            }
            break;
        }
        case CMD_READ_STATUS: {
            std::lock_guard lock(m_resultsMutex);
            m_statusBlock = report;
            break;
        }
        case CMD_READ_VERSION: {
            std::lock_guard lock(m_resultsMutex);
            m_versionBlock = report;
            break;
        }
        default:
            break;
    }
}

bool DeviceLink::GuardOpen() const {
    if (g_deviceOpen == 0) {
        DebugOutput("Can't find device!");
        RecordLinkFailure(ClosedFailure());
        return false;
    }
    return true;
}

void DeviceLink::DropQueued() {
    for (const Report& report : TakeQueued()) {
        Store(report);
    }
}

bool DeviceLink::Exchange(const Report& report, std::uint8_t answerCode,
                          std::chrono::milliseconds limit, CancelToken* cancel, Report* answer) {
    if (!GuardOpen()) {
        return false;
    }
    auto exchange = LockExchange();
    if (!exchange.held()) {
        LinkError error;
        error.failure = LinkFailure::InUse;
        error.command = answerCode;
        error.detail = exchange.holder();
        RecordLinkFailure(std::move(error));
        return NoteFailure();
    }
    DropQueued();
    if (!SendReport(report)) {
        BlameCommand(answerCode);
        return NoteFailure();
    }
    return WaitResponse(answerCode, limit, cancel, answer) == kStatusAccepted || NoteFailure();
}

bool DeviceLink::NoteFailure() {
    if (m_trace != nullptr) {
        const LinkError error = LastLinkFailure();
        char code[8];
        std::snprintf(code, sizeof(code), "0x%02x", error.command);
        m_trace->Note("command " + std::string(code) + " failed: " + DescribeFailure(error));
    }
    return false;
}

bool DeviceLink::SendData(const Report& report) {
    return GuardOpen() && SendReport(report);
}

bool DeviceLink::TwoPacketExchange(std::uint8_t code, const Report& command, const Report& data,
                                   CancelToken* cancel) {
    if (!GuardOpen()) {
        return false;
    }
    auto exchange = LockExchange();
    if (!Exchange(command, code, kResponseWait, cancel)) {
        return false;
    }
    if (!Exchange(data, code, kResponseWait, cancel)) {
        BlameCommand(code, true);
        return false;
    }
    return true;
}

bool DeviceLink::Handshake(CancelToken* cancel) {
    if (!GuardOpen()) {
        return false;
    }
    std::optional<std::string> text = HandshakeText();
    if (!text) {
        DebugOutput("Handshake text not set");
        RecordLinkFailure(LinkFailure::NoHandshakeText, CMD_HANDSHAKE);
        return false;
    }
    return TwoPacketExchange(CMD_HANDSHAKE, HandshakeCommand(), HandshakeData(*text), cancel);
}

bool DeviceLink::SetSleepTime(std::uint32_t milliseconds) {
    return Exchange(SleepTimeWrite(milliseconds), CMD_SLEEP_TIME);
}

bool DeviceLink::GetSleepTime(std::uint32_t& milliseconds) {
    Report answer;
    if (!Exchange(SleepTimeRead(), CMD_SLEEP_TIME, kResponseWait, nullptr, &answer)) {
        return false;
    }
    milliseconds = ResponseReport(answer).value();
    return true;
}

bool DeviceLink::ReadVersionBlock() {
    {
        std::lock_guard lock(m_resultsMutex);
        m_versionBlock = Report{};
    }
    return SendPlainCommand(CMD_READ_VERSION);
}

bool DeviceLink::SetDeviceName() {
    DeviceName name = deviceName();
    if (std::ranges::all_of(name, [](std::uint8_t byte) { return byte == 0; })) {
        return true;
    }
    return TwoPacketExchange(CMD_RENAME, RenameCommand(), RenameData(name));
}

bool DeviceLink::LeaveDevice() {
    if (!SendPlainCommand(CMD_LEAVE)) {
        return false;
    }
    CloseDevice();
    return true;
}

bool DeviceLink::SendPlainCommand(std::uint8_t code, CancelToken* cancel) {
    return Exchange(PlainCommand(code), code, kResponseWait, cancel);
}

float DeviceLink::touchCount() const {
    std::lock_guard lock(m_resultsMutex);
    return m_touchCount;
}

Report DeviceLink::statusBlock() const {
    std::lock_guard lock(m_resultsMutex);
    return m_statusBlock;
}

void DeviceLink::ClearStatusBlock() {
    std::lock_guard lock(m_resultsMutex);
    m_statusBlock = Report{};
}

Report DeviceLink::versionBlock() const {
    std::lock_guard lock(m_resultsMutex);
    return m_versionBlock;
}

DeviceName DeviceLink::deviceName() const {
    std::lock_guard lock(m_resultsMutex);
    return m_deviceName;
}

void DeviceLink::setDeviceName(const DeviceName& name) {
    std::lock_guard lock(m_resultsMutex);
    m_deviceName = name;
}

}  // namespace lumora
