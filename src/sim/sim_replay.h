#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/transport.h"
#include "sim/sim_keyboard.h"

namespace lumora {

// A recorded keyboard: answers each report as the keyboard in a wire trace
// (wire_trace.h) did. Each report is matched with the next recorded report to
// the keyboard that has the same command code, searching on from the last
// match and from the start again at the end; it gets the reports that
// followed that one from the keyboard. The report after a handshake command
// is matched by its place, as the trace hides it. Not thread-safe: the
// keyboard that uses it takes one report at a time.
class SimReplay {
public:
    // Reads a trace; nothing, with the reason in error, when a line is neither
    // a note nor a report or the trace holds no report to the keyboard.
    static std::optional<SimReplay> Read(std::istream& trace, std::string& error);
    // The same for a file; the error names it.
    static std::optional<SimReplay> ReadFile(const std::filesystem::path& path, std::string& error);

    // The recorded answers to output; false when nothing recorded matches it.
    bool Answer(const Report& output, std::vector<Report>& answers);

private:
    struct Exchange {
        bool hidden = false;  // the report with the handshake text, not recorded
        Report output{};
        std::vector<Report> answers;
    };

    std::optional<std::size_t> Match(const Report& output) const;

    std::vector<Exchange> m_exchanges;
    // The exchange after the last match.
    std::size_t m_next = 0;
    bool m_afterHandshakeCommand = false;
};

// The replay as a keyboard's answers (SimKeyboard::AnswerFrom); each report it
// cannot answer is named on unanswered by its command code, never by its bytes,
// which may be the handshake text.
SimAnswerSource ReplayAnswers(SimReplay replay, std::ostream& unanswered);

}  // namespace lumora
