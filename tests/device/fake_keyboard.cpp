#include "fake_keyboard.h"

#include <algorithm>
#include <utility>

#include "device/report_frame.h"

#include "device/keyboard_identity.h"

namespace lumora::test {

std::uint8_t CommandTracker::CodeOf(const Report& report) {
    if (m_awaitingData != 0) {
        return std::exchange(m_awaitingData, 0);
    }
    if (report[1] == CMD_HANDSHAKE || report[1] == CMD_RENAME) {
        m_awaitingData = report[1];
    }
    return report[1];
}

void FakeKeyboard::SetResponder(Responder responder) {
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

void FakeKeyboard::Push(const Report& report) {
    std::lock_guard lock(m_mutex);
    m_input.push_back(report);
    m_changed.notify_all();
}

void FakeKeyboard::AcceptAll() {
    SetResponder(nullptr);
}

void FakeKeyboard::HoldWrites(bool hold) {
    std::lock_guard lock(m_mutex);
    m_holdWrites = hold;
    m_changed.notify_all();
}

void FakeKeyboard::Unplug() {
    std::lock_guard lock(m_mutex);
    m_gone = true;
    m_changed.notify_all();
}

void FakeKeyboard::FailWrites(IoResult result) {
    std::lock_guard lock(m_mutex);
    m_writeResult = result;
}

std::vector<Report> FakeKeyboard::Written() const {
    std::lock_guard lock(m_mutex);
    return m_written;
}

IoResult FakeKeyboard::Write(const Report& report) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_holdWrites || m_gone; });
    if (m_gone || m_writeResult != IoResult::Ok) {
        return m_gone ? IoResult::Gone : m_writeResult;
    }
    m_written.push_back(report);
    const std::uint8_t code = m_commands.CodeOf(report);
    const std::vector<Report> answers =
        m_responder ? m_responder(report) : std::vector{Frame({0x01, code, 0x01})};
    m_input.insert(m_input.end(), answers.begin(), answers.end());
    m_changed.notify_all();
    return IoResult::Ok;
}

bool FakeKeyboard::Drained() const {
    std::lock_guard lock(m_mutex);
    return m_input.empty();
}

int FakeKeyboard::Attach() {
    std::lock_guard lock(m_mutex);
    return ++m_newest;
}

IoResult FakeKeyboard::Read(int connection, Report& report, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    auto ready = [&] {
        return (!m_input.empty() && connection == m_newest) || m_gone ||
               m_interrupted.contains(connection);
    };
    if (timeout.count() < 0) {
        m_changed.wait(lock, ready);
    } else if (!m_changed.wait_for(lock, timeout, ready)) {
        return IoResult::Timeout;
    }
    if (m_interrupted.contains(connection)) {
        return IoResult::Interrupted;
    }
    if (m_gone) {
        return IoResult::Gone;
    }
    report = m_input.front();
    m_input.pop_front();
    return IoResult::Ok;
}

void FakeKeyboard::Interrupt(int connection) {
    std::lock_guard lock(m_mutex);
    m_interrupted.insert(connection);
    m_changed.notify_all();
}

namespace {

class FakeConnection : public HidConnection {
public:
    explicit FakeConnection(std::shared_ptr<FakeKeyboard> keyboard)
        : m_keyboard(std::move(keyboard)), m_id(m_keyboard->Attach()) {}
    IoResult Write(const Report& report) override { return m_keyboard->Write(report); }
    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        return m_keyboard->Read(m_id, report, timeout);
    }
    void Interrupt() override { m_keyboard->Interrupt(m_id); }

private:
    std::shared_ptr<FakeKeyboard> m_keyboard;
    int m_id;
};

class FakeTransport : public HidTransport {
public:
    FakeTransport(std::shared_ptr<FakeKeyboard> keyboard, std::vector<HidInterfaceInfo> interfaces,
                  bool shared)
        : m_keyboard(std::move(keyboard)), m_interfaces(std::move(interfaces)), m_shared(shared) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return m_interfaces; }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        auto found = std::ranges::find(m_interfaces, path, &HidInterfaceInfo::path);
        if (found == m_interfaces.end() || !found->accessible) {
            return nullptr;
        }
        return std::make_unique<FakeConnection>(m_keyboard);
    }
    bool SharedAcrossProcesses() const override { return m_shared; }

private:
    std::shared_ptr<FakeKeyboard> m_keyboard;
    std::vector<HidInterfaceInfo> m_interfaces;
    bool m_shared;
};

}  // namespace

std::unique_ptr<HidTransport> MakeFakeTransport(std::shared_ptr<FakeKeyboard> keyboard,
                                                std::vector<HidInterfaceInfo> interfaces,
                                                bool shared) {
    return std::make_unique<FakeTransport>(std::move(keyboard), std::move(interfaces), shared);
}

HidInterfaceInfo KeyboardInterface(const std::string& path) {
    return {path, kKeyboardVendorId, kKeyboardProductId, kKeyboardVersion, true};
}

Report Frame(std::initializer_list<std::uint8_t> head, std::uint8_t last) {
    Report report{};
    std::ranges::copy(head, report.begin());
    report[16] = last;
    return report;
}

}  // namespace lumora::test
