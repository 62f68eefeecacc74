#include "device/wire_trace.h"

#include <algorithm>

#include "device/report_frame.h"

namespace lumora {

namespace {

bool IsHandshakeCommand(const Report& report) {
    return report[1] == CMD_HANDSHAKE && report[2] == kHandshakeLength;
}

bool CarriesText(const Report& report) {
    return std::all_of(report.begin() + 1, report.begin() + 1 + kHandshakeLength,
                       [](std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; });
}

}  // namespace

WireTrace::~WireTrace() {
    if (m_ownsFile) {
        std::fclose(m_file);
    }
}

bool WireTrace::Open(const std::string& path) {
    std::FILE* file = path.empty() ? stderr : std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (m_ownsFile) {
        std::fclose(m_file);
    }
    m_file = file;
    m_ownsFile = !path.empty();
    return true;
}

bool WireTrace::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_file != nullptr;
}

bool WireTrace::Failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

std::string WireTrace::FormatLine(char direction, const Report& report) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string line(1, direction);
    for (std::uint8_t byte : report) {
        line += ' ';
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
    }
    return line;
}

void WireTrace::ShowHandshakeText() {
    std::lock_guard lock(m_mutex);
    m_showHandshakeText = true;
}

void WireTrace::Log(char direction, const Report& report) {
    WriteLine(FormatLine(direction, report));
}

void WireTrace::LogHandshakeText(const Report& report) {
    bool show;
    {
        std::lock_guard lock(m_mutex);
        show = m_showHandshakeText;
    }
    if (show) {
        Log(kToKeyboard, report);
    } else {
        Note(kHiddenHandshakeNote);
    }
}

void WireTrace::Note(std::string_view text) {
    WriteLine("# " + std::string(text));
}

std::unique_ptr<WireTrace> WireTrace::KeepingTrace() const {
    auto kept = std::make_unique<WireTrace>();
    std::lock_guard lock(m_mutex);
    kept->m_keeping = true;
    kept->m_showHandshakeText = m_showHandshakeText;
    return kept;
}

void WireTrace::WriteKept(WireTrace& kept) {
    std::string lines;
    {
        std::lock_guard lock(kept.m_mutex);
        lines.swap(kept.m_kept);
    }
    std::lock_guard lock(m_mutex);
    WriteLocked(lines);
}

void WireTrace::WriteLine(const std::string& line) {
    std::lock_guard lock(m_mutex);
    WriteLocked(line + '\n');
}

void WireTrace::WriteLocked(const std::string& text) {
    if (m_keeping) {
        m_kept += text;
        return;
    }
    if (m_file == nullptr || text.empty()) {
        return;
    }
    // Flushed at once so that a trace stays readable when the process dies.
    if (std::fputs(text.c_str(), m_file) < 0 || std::fflush(m_file) != 0) {
        m_failed = true;
    }
}

TracingConnection::TracingConnection(std::unique_ptr<HidConnection> inner, WireTrace& trace)
    : m_inner(std::move(inner)), m_trace(trace) {}

IoResult TracingConnection::Write(const Report& report) {
    // Logged before the write, so that an answer that arrives while the write
    // is still completing is never traced ahead of its request.
    if (m_afterHandshakeCommand.exchange(IsHandshakeCommand(report)) && CarriesText(report)) {
        m_trace.LogHandshakeText(report);
    } else {
        m_trace.Log(WireTrace::kToKeyboard, report);
    }
    IoResult result = m_inner->Write(report);
    if (result != IoResult::Ok) {
        const std::string why = m_inner->WriteError();
        m_trace.Note(why.empty() ? "the report above was not written"
                                 : "the report above was not written: " + why);
    }
    return result;
}

IoResult TracingConnection::Read(Report& report, std::chrono::milliseconds timeout) {
    IoResult result = m_inner->Read(report, timeout);
    if (result == IoResult::Ok) {
        m_trace.Log(WireTrace::kFromKeyboard, report);
    }
    return result;
}

TracingTransport::TracingTransport(std::unique_ptr<HidTransport> inner, WireTrace& trace)
    : m_inner(std::move(inner)), m_trace(trace) {}

std::vector<HidInterfaceInfo> TracingTransport::Enumerate() {
    return m_inner->Enumerate();
}

std::unique_ptr<HidConnection> TracingTransport::Open(const std::string& path) {
    std::unique_ptr<HidConnection> connection = m_inner->Open(path);
    if (connection == nullptr) {
        return nullptr;
    }
    return std::make_unique<TracingConnection>(std::move(connection), m_trace);
}

}  // namespace lumora
