#include "device/wire_trace.h"

#include "device/report_frame.h"

namespace lumora {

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

void WireTrace::Log(char direction, const Report& report) {
    std::string line = FormatLine(direction, report);
    {
        std::lock_guard lock(m_mutex);
        if (direction == kToKeyboard) {
            // The handshake text is the keyboard's secret: the data report that
            // follows an accepted handshake command shows only its report id
            // and padding.
            if (m_hideNextData) {
                for (std::size_t byte = 1; byte <= kHandshakeLength; ++byte) {
                    line.replace(2 + 3 * byte, 2, "**");
                }
            }
            m_hideNextData = false;
            m_handshakeSent = report[1] == CMD_HANDSHAKE && report[2] == kHandshakeLength;
        } else {
            m_hideNextData = m_handshakeSent && ResponseReport(report).code() == CMD_HANDSHAKE &&
                             ResponseReport(report).result() == 1;
            m_handshakeSent = false;
        }
    }
    WriteLine(line);
}

void WireTrace::Note(std::string_view text) {
    WriteLine("# " + std::string(text));
}

void WireTrace::WriteLine(const std::string& line) {
    std::lock_guard lock(m_mutex);
    if (m_file == nullptr) {
        return;
    }
    // Flushed per line so that a trace stays readable when the process dies.
    if (std::fputs(line.c_str(), m_file) < 0 || std::fputc('\n', m_file) == EOF ||
        std::fflush(m_file) != 0) {
        m_failed = true;
    }
}

TracingConnection::TracingConnection(std::unique_ptr<HidConnection> inner, WireTrace& trace)
    : m_inner(std::move(inner)), m_trace(trace) {}

IoResult TracingConnection::Write(const Report& report) {
    // Logged before the write, so that an answer that arrives while the write
    // is still completing is never traced ahead of its request.
    m_trace.Log(WireTrace::kToKeyboard, report);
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
