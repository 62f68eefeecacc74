/*
 * Wraps a command's output for --json. AnswerFailureAsJson routes body's writing through counting
 * buffers, so it can tell afterwards whether anything reached out and what went to err. It writes
 * a JSON error only when body failed without writing on out. AnswerAsData collects body's text and
 * wraps it with the recorded result fields. Both call TakeOutcome once before body and read the
 * outcome after it.
 */
#include "cli/json_answer.h"

#include <algorithm>
#include <sstream>
#include <streambuf>

#include "cli/ctl_arguments.h"
#include "cli/result_fields.h"
#include "cli/targets_report.h"
#include "platform/json_text.h"

namespace lumora {

namespace {

// Passes what is written on to a stream, counting it and, when asked,
// keeping a copy (never of standard output, which watch writes for days).
class PassingBuffer : public std::streambuf {
public:
    PassingBuffer(std::ostream& target, bool keep) : m_target(target), m_keep(keep) {}

    std::streamsize Written() const { return m_written; }
    const std::string& Kept() const { return m_kept; }

protected:
    // No put area is set, so each single character arrives here and is handed to xsputn; eof is
    // the flush signal and counts as success.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char character = traits_type::to_char_type(c);
        return xsputn(&character, 1) == 1 ? c : traits_type::eof();
    }
    // The target's write reports no count, so count is always returned, and m_written counts what
    // was handed on.
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_target.write(text, count);
        m_written += count;
        if (m_keep) {
            m_kept.append(text, static_cast<std::size_t>(count));
        }
        return count;
    }
    int sync() override {
        m_target.flush();
        return 0;
    }

private:
    std::ostream& m_target;
    bool m_keep;
    std::streamsize m_written = 0;
    std::string m_kept;
};

// Exit statuses from 128 on are a stop signal's (stop_signals.h).
constexpr int kFirstSignalStatus = 128;

FailureReason ReasonOfStatus(int status, std::optional<FailureReason> recorded) {
    // The signal check comes first: a stopped command is reported as stopped even when it recorded
    // another reason.
    if (status >= kFirstSignalStatus) {
        return FailureReason::Stopped;
    }
    if (recorded) {
        return *recorded;
    }
    return status == kCtlUsageError ? FailureReason::Usage : FailureReason::Failed;
}

}  // namespace

bool AsksForJson(const std::vector<std::string>& args) {
    return std::ranges::find(args, "--json") != args.end();
}

int AnswerFailureAsJson(std::ostream& out, std::ostream& err,
                        const std::function<int(std::ostream& out, std::ostream& err)>& body) {
    PassingBuffer outBuffer(out, false);
    // Only err is kept, because its text becomes the message; out is only counted.
    PassingBuffer errBuffer(err, true);
    std::ostream passingOut(&outBuffer);
    std::ostream passingErr(&errBuffer);
    TakeOutcome();
    const int status = body(passingOut, passingErr);
    const CommandOutcome outcome = TakeOutcome();
    // Any byte on out, even partial output, suppresses the JSON error so that out never carries
    // two mixed documents.
    if (status != 0 && outBuffer.Written() == 0) {
        const nlohmann::json error{{"error",
                                    {{"reason", ReasonWord(ReasonOfStatus(status, outcome.reason))},
                                     {"message", OneLine(errBuffer.Kept())}}}};
        out << JsonText(error, JsonLayout::Indented);
    }
    return status;
}

int AnswerAsData(bool json, std::ostream& out, const std::function<int(std::ostream& out)>& body) {
    if (!json) {
        return body(out);
    }
    TakeOutcome();
    std::ostringstream text;
    const int status = body(text);
    // A command may fail with a result, as image show does for a file that
    // is no valid image.
    if (status == 0 || (status > 0 && !text.str().empty())) {
        const nlohmann::json answer{{"result", TakeOutcome().fields}, {"output", text.str()}};
        out << JsonText(answer, JsonLayout::Indented);
    }
    return status;
}

}  // namespace lumora
