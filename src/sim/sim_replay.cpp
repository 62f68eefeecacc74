#include "sim/sim_replay.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "device/report_frame.h"
#include "device/wire_trace.h"

namespace lumora {

namespace {

// The 17 bytes of a report line after its direction; false when they are not
// 17 hex pairs.
bool ParseReport(std::string_view bytes, Report& report) {
    if (bytes.size() != 3 * kReportSize) {
        return false;
    }
    for (std::size_t i = 0; i < kReportSize; ++i) {
        const char* pair = bytes.data() + 3 * i;
        const auto [end, failure] = std::from_chars(pair + 1, pair + 3, report[i], 16);
        if (pair[0] != ' ' || failure != std::errc() || end != pair + 3) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::optional<SimReplay> SimReplay::Read(std::istream& trace, std::string& error) {
    SimReplay replay;
    std::size_t number = 0;
    for (std::string text; std::getline(trace, text);) {
        ++number;
        const std::string_view line = Trimmed(text);
        if (line.empty()) {
            continue;
        }
        // Earlier versions showed the handshake text as "**" pairs.
        const bool hidden =
            line == "# " + std::string(kHiddenHandshakeNote) ||
            (line.starts_with(WireTrace::kToKeyboard) && line.find('*') != line.npos);
        if (hidden) {
            replay.m_exchanges.push_back({.hidden = true, .output = {}, .answers = {}});
            continue;
        }
        if (line.starts_with('#')) {
            continue;
        }
        Report report;
        if (!ParseReport(line.substr(1), report) ||
            (line[0] != WireTrace::kToKeyboard && line[0] != WireTrace::kFromKeyboard)) {
            error = "line " + std::to_string(number) + " is neither a note nor a report";
            return std::nullopt;
        }
        if (line[0] == WireTrace::kToKeyboard) {
            replay.m_exchanges.push_back({.hidden = false, .output = report, .answers = {}});
        } else if (!replay.m_exchanges.empty()) {
            // Reports before the first one to the keyboard answer nothing recorded.
            replay.m_exchanges.back().answers.push_back(report);
        }
    }
    if (replay.m_exchanges.empty()) {
        error = "it holds no report to the keyboard";
        return std::nullopt;
    }
    return replay;
}

std::optional<SimReplay> SimReplay::ReadFile(const std::filesystem::path& path,
                                             std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "Cannot read the trace " + path.string() + ".";
        return std::nullopt;
    }
    std::optional<SimReplay> replay = Read(file, error);
    if (!replay) {
        error = "The trace " + path.string() + " cannot be replayed: " + error + ".";
    }
    return replay;
}

std::optional<std::size_t> SimReplay::Match(const Report& output) const {
    if (m_afterHandshakeCommand) {
        return m_next;
    }
    for (std::size_t step = 0; step < m_exchanges.size(); ++step) {
        const std::size_t index = (m_next + step) % m_exchanges.size();
        const Exchange& candidate = m_exchanges[index];
        if (!candidate.hidden && candidate.output[1] == output[1]) {
            return index;
        }
    }
    return std::nullopt;
}

bool SimReplay::Answer(const Report& output, std::vector<Report>& answers) {
    const std::optional<std::size_t> match = Match(output);
    m_afterHandshakeCommand = false;
    answers.clear();
    if (!match) {
        return false;
    }
    const Exchange& exchange = m_exchanges[*match];
    answers = exchange.answers;
    m_next = (*match + 1) % m_exchanges.size();
    m_afterHandshakeCommand =
        !exchange.hidden && exchange.output == HandshakeCommand() && m_next != 0;
    return true;
}

SimAnswerSource ReplayAnswers(SimReplay replay, std::ostream& unanswered) {
    return [replay = std::move(replay), &unanswered](const Report& output) mutable {
        std::vector<Report> answers;
        if (!replay.Answer(output, answers)) {
            // Command codes are control characters; anything else is data.
            char name[32] = "a data report";
            if (output[1] < 0x20) {
                std::snprintf(name, sizeof(name), "command 0x%02x", output[1]);
            }
            // One write, so that lines of several keyboards never mix.
            unanswered << "lumora-sim: the trace holds nothing that answers " + std::string(name) +
                              "; no answer sent.\n";
        }
        return answers;
    };
}

}  // namespace lumora
