#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// The note that stands in a trace for the report that carries the handshake
// text, the keyboard's one secret.
inline constexpr std::string_view kHiddenHandshakeNote = "handshake text (14 characters) not shown";

// The wire trace: one line per report, '>' for tool to keyboard or '<' for
// keyboard to tool, a space and the 17 bytes as lowercase hex pairs separated
// by single spaces. Every other line begins with '#'; the report that carries
// the handshake text is such a note (kHiddenHandshakeNote) unless the text is
// asked for. Thread-safe: lines from different threads never interleave.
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

    // Shows the handshake text in the clear from now on (an explicit choice of
    // the user); it is hidden by default.
    void ShowHandshakeText();

    void Log(char direction, const Report& report);
    // The report to the keyboard that carries the handshake text: the note in
    // its place, or the report when the text is shown.
    void LogHandshakeText(const Report& report);
    // Writes "# " and the text.
    void Note(std::string_view text);

    // A trace that keeps its lines in memory, with this one's choice about the
    // handshake text: one keyboard's lines while several keyboards are served
    // at once, so that WriteKept can write them here whole.
    std::unique_ptr<WireTrace> KeepingTrace() const;
    // Writes the lines kept has kept, all together, and forgets them there.
    void WriteKept(WireTrace& kept);

    // The report line without its line end, e.g. "> 01 02 00 ... 03".
    static std::string FormatLine(char direction, const Report& report);

private:
    void WriteLine(const std::string& line);
    // Writes text (whole lines) to the file; m_mutex held.
    void WriteLocked(const std::string& text);

    mutable std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_failed = false;
    bool m_showHandshakeText = false;
    bool m_keeping = false;  // lines go to m_kept instead of a file
    std::string m_kept;
};

// Wraps a connection so that every report it writes or reads is traced; a
// write that fails is followed by a note. A report written right after a
// handshake command whose bytes 1 to 14 are printable characters carries the
// handshake text (no command report looks like that: every command code is a
// control character). Tracked per connection, so that several clients of one
// keyboard sharing a trace cannot lead it astray.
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
    std::atomic<bool> m_afterHandshakeCommand = false;
};

// Wraps a transport so that every connection it opens is traced.
class TracingTransport : public HidTransport {
public:
    TracingTransport(std::unique_ptr<HidTransport> inner, WireTrace& trace);
    std::vector<HidInterfaceInfo> Enumerate() override;
    std::unique_ptr<HidConnection> Open(const std::string& path) override;
    // Untraced: the link that takes it traces through its own transport.
    std::unique_ptr<HidConnection> TakeOpened(const std::string& path) override {
        return m_inner->TakeOpened(path);
    }
    bool SharedAcrossProcesses() const override { return m_inner->SharedAcrossProcesses(); }

private:
    std::unique_ptr<HidTransport> m_inner;
    WireTrace& m_trace;
};

}  // namespace lumora
