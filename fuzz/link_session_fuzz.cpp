// Plays arbitrary input reports to the device link through a whole session:
// handshake, sleep time, count, versions, rename and leave. The fuzzer's bytes
// are the keyboard's answers, 17 at a time. Whatever they say, the link may
// not crash, hang or leak, and the session must end.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/device_link.h"
#include "device/keyboard_identity.h"
#include "device/report_frame.h"
#include "fuzz_folder.h"
#include "platform/program_folder.h"

namespace {

constexpr char kPath[] = "fuzz:0";
constexpr char kHandshakeText[] = "Test-Handshake";
// Twice the link's queue of unread reports: more answers find nothing new
// and only slow the run.
constexpr std::size_t kMaxAnswers = 32;

// The keyboard's answers, let out a write at a time: each write lets out the
// answers up to the awaited number under the awaited code, or all that are
// left when they hold fewer. Once every answer has been read, the keyboard is
// gone. So each wait of the link ends once it has taken what was let out: the
// run never waits out a time limit.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) {
        size = std::min(size, kMaxAnswers * lumora::kReportSize);
        for (std::size_t at = 0; at + lumora::kReportSize <= size; at += lumora::kReportSize) {
            lumora::Report report;
            std::copy_n(data + at, report.size(), report.begin());
            m_unsent.push_back(report);
        }
    }

    void Await(std::uint8_t code, int answers = 1) {
        std::lock_guard lock(m_mutex);
        m_awaited = code;
        m_answers = answers;
    }

    lumora::IoResult Write() {
        std::lock_guard lock(m_mutex);
        if (Gone()) {
            return lumora::IoResult::Gone;
        }
        for (int found = 0; found < m_answers && !m_unsent.empty();) {
            found += m_unsent.front()[1] == m_awaited ? 1 : 0;
            m_sent.push_back(m_unsent.front());
            m_unsent.pop_front();
        }
        m_changed.notify_all();
        return lumora::IoResult::Ok;
    }

    lumora::IoResult Read(lumora::Report& report, std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        const auto done = [this] { return m_interrupted || !m_sent.empty() || Gone(); };
        if (timeout < std::chrono::milliseconds(0)) {
            m_changed.wait(lock, done);
        } else if (!m_changed.wait_for(lock, timeout, done)) {
            return lumora::IoResult::Timeout;
        }
        if (m_interrupted) {
            return lumora::IoResult::Interrupted;
        }
        if (m_sent.empty()) {
            return lumora::IoResult::Gone;
        }
        report = m_sent.front();
        m_sent.pop_front();
        return lumora::IoResult::Ok;
    }

    void Interrupt() {
        std::lock_guard lock(m_mutex);
        m_interrupted = true;
        m_changed.notify_all();
    }

private:
    bool Gone() const { return m_unsent.empty() && m_sent.empty(); }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<lumora::Report> m_unsent;
    std::deque<lumora::Report> m_sent;
    std::uint8_t m_awaited = 0;
    int m_answers = 1;
    bool m_interrupted = false;
};

class ScriptConnection : public lumora::HidConnection {
public:
    explicit ScriptConnection(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    lumora::IoResult Write(const lumora::Report&) override { return m_script->Write(); }
    lumora::IoResult Read(lumora::Report& report, std::chrono::milliseconds timeout) override {
        return m_script->Read(report, timeout);
    }
    void Interrupt() override { m_script->Interrupt(); }

private:
    const std::shared_ptr<Script> m_script;
};

// Opens a connection to the script of the current input.
class ScriptTransport : public lumora::HidTransport {
public:
    void Use(std::shared_ptr<Script> script) { m_script = std::move(script); }
    std::vector<lumora::HidInterfaceInfo> Enumerate() override {
        return {{kPath, lumora::kKeyboardVendorId, lumora::kKeyboardProductId,
                 lumora::kKeyboardVersion, true}};
    }
    std::unique_ptr<lumora::HidConnection> Open(const std::string&) override {
        return std::make_unique<ScriptConnection>(m_script);
    }
    // No other program reaches it: exchanges need not take the keyboard's lock.
    bool SharedAcrossProcesses() const override { return false; }

private:
    std::shared_ptr<Script> m_script;
};

// One link for the whole run, as the program keeps one: starting its read
// thread for every input would cost most of the run.
ScriptTransport* g_transport = nullptr;
std::unique_ptr<lumora::DeviceLink> g_link;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path folder = lumora::fuzz::MakeFuzzFolder();
    std::ofstream(folder / "app.ini") << "[device]\nhandshake=" << kHandshakeText << "\n";
    lumora::SetProgramFolderOverride(folder);
    auto transport = std::make_unique<ScriptTransport>();
    g_transport = transport.get();
    g_link = std::make_unique<lumora::DeviceLink>(std::move(transport));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    auto script = std::make_shared<Script>(data, size);
    g_transport->Use(script);
    DeviceLink& link = *g_link;
    link.FindDevice();

    script->Await(CMD_HANDSHAKE);
    link.Handshake();
    script->Await(CMD_SLEEP_TIME);
    std::uint32_t sleepTime = 0;
    link.GetSleepTime(sleepTime);
    script->Await(CMD_READ_COUNT);
    link.SendPlainCommand(CMD_READ_COUNT);
    // The keyboard answers with two version reports.
    script->Await(CMD_READ_VERSION, 2);
    link.ReadVersionBlock();
    // The second is out already, unless the link's queue overflowed and lost
    // the first; the short limit is for that.
    link.WaitResponse(CMD_READ_VERSION, std::chrono::milliseconds(10));
    script->Await(CMD_RENAME);
    link.setDeviceName({'F', 'u', 'z', 'z'});
    link.SetDeviceName();
    script->Await(CMD_LEAVE);
    link.LeaveDevice();
    // Whatever the session left open; the next input starts afresh.
    link.CloseDevice();
    return 0;
}
