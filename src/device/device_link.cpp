#include "device/device_link.h"

#include <algorithm>

#include "device/report_frame.h"
#include "platform/debug_output.h"
#include "platform/settings_file.h"

namespace lumora {

namespace {

bool IsHandshakeText(const std::string& text) {
    return text.size() == DeviceLink::kHandshakeLength &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

DeviceLink::DeviceLink(std::unique_ptr<HidTransport> transport) : HidLink(std::move(transport)) {}

void DeviceLink::SetHandshakeFallback(std::string text) {
    m_handshakeFallback = std::move(text);
}

std::optional<std::string> DeviceLink::HandshakeText() const {
    std::string text = SettingsFile::App().GetString("device", "handshake", "");
    if (text.empty()) {
        text = m_handshakeFallback;
    }
    if (!IsHandshakeText(text)) {
        return std::nullopt;
    }
    return text;
}

int DeviceLink::WaitResponse() {
    Report report;
    return Await(report);
}

int DeviceLink::Await(Report& report) {
    if (!WaitReport(report)) {
        return -2;
    }
    Store(report);
    return ResponseReport(report).result();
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
            if (onTouchCount) {
                onTouchCount(count);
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
        return false;
    }
    return true;
}

bool DeviceLink::Exchange(const Report& report, Report& answer) {
    auto exchange = LockExchange();
    return SendReport(report) && Await(answer) == 1;
}

bool DeviceLink::Exchange(const Report& report) {
    Report answer;
    return Exchange(report, answer);
}

bool DeviceLink::TwoPacketExchange(const Report& command, const Report& data) {
    if (!GuardOpen()) {
        return false;
    }
    auto exchange = LockExchange();
    if (!Exchange(command)) {
        return false;
    }
    return GuardOpen() && Exchange(data);
}

bool DeviceLink::Handshake() {
    if (!GuardOpen()) {
        return false;
    }
    std::optional<std::string> text = HandshakeText();
    if (!text) {
        DebugOutput("Handshake text not set");
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    return TwoPacketExchange(CommandReport(CMD_HANDSHAKE).Set(2, kHandshakeLength).Build(),
                             DataReport({bytes, text->size()}));
}

bool DeviceLink::SetSleepTime(std::uint32_t milliseconds) {
    return GuardOpen() && Exchange(CommandReport(CMD_SLEEP_TIME)
                                       .Set(2, kSleepTimeWrite)
                                       .SetLe32(3, milliseconds)
                                       .Build());
}

bool DeviceLink::GetSleepTime(std::uint32_t& milliseconds) {
    if (!GuardOpen()) {
        return false;
    }
    Report answer;
    if (!Exchange(CommandReport(CMD_SLEEP_TIME).Build(), answer)) {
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
    return TwoPacketExchange(CommandReport(CMD_RENAME).Set(2, name.size()).Build(),
                             DataReport(name));
}

bool DeviceLink::LeaveDevice() {
    if (!SendPlainCommand(CMD_LEAVE)) {
        return false;
    }
    CloseDevice();
    return true;
}

bool DeviceLink::SendPlainCommand(std::uint8_t code) {
    return GuardOpen() && Exchange(CommandReport(code).Build());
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
