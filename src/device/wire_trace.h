#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// The wire trace: one line per report, '>' for tool to keyboard or '<' for
// keyboard to tool, a space and the 17 bytes as lowercase hex pairs separated
// by single spaces, except the handshake text, shown as "**" pairs. Every
// other line begins with '#'. Thread-safe: lines from different threads never
// interleave.
class WireTrace {
public:
    static constexpr char kToKeyboard = '>';
    static constexpr char kFromKeyboard = '<';

    WireTrace() = default;
    ~WireTrace();
    WireTrace(const WireTrace&) = delete;
    WireTrace& operator=(const WireTrace&) = delete;

    // Starts writing to the file (created or truncated), or to standard error
    // when path is empty. False when the file cannot be created.
    bool Open(const std::string& path);
    bool IsOpen() const;
    // True once a line could not be written whole (a full disk, /dev/full).
    bool Failed() const;

    void Log(char direction, const Report& report);
    // Writes "# " and the text.
    void Note(std::string_view text);

    // The report line without its line end, e.g. "> 01 02 00 ... 03".
    static std::string FormatLine(char direction, const Report& report);

private:
    void WriteLine(const std::string& line);

    mutable std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_failed = false;
    // A handshake command went out, and then was accepted: the next report to
    // the keyboard carries the handshake text.
    bool m_handshakeSent = false;
    bool m_hideNextData = false;
};

// Wraps a connection so that every report it writes or reads is traced; a
// write that fails is followed by a note.
class TracingConnection : public HidConnection {
public:
    TracingConnection(std::unique_ptr<HidConnection> inner, WireTrace& trace);
    IoResult Write(const Report& report) override;
    IoResult Read(Report& report, std::chrono::milliseconds timeout) override;
    void Interrupt() override { m_inner->Interrupt(); }
    std::string WriteError() const override { return m_inner->WriteError(); }

private:
    std::unique_ptr<HidConnection> m_inner;
    WireTrace& m_trace;
};

// Wraps a transport so that every connection it opens is traced.
class TracingTransport : public HidTransport {
public:
    TracingTransport(std::unique_ptr<HidTransport> inner, WireTrace& trace);
    std::vector<HidInterfaceInfo> Enumerate() override;
    std::unique_ptr<HidConnection> Open(const std::string& path) override;
    bool SharedAcrossProcesses() const override { return m_inner->SharedAcrossProcesses(); }

private:
    std::unique_ptr<HidTransport> m_inner;
    WireTrace& m_trace;
};

}  // namespace lumora
