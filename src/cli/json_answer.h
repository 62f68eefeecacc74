#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lumora {

// True when --json is among the words of lumoractl's command line, which
// then answers even a usage error as JSON.
bool AsksForJson(const std::vector<std::string>& args);

// Runs body, which writes on the streams it is given; they pass everything on
// to out and err. When body fails (a status other than 0) before writing
// anything on out, out gets {"error": {"reason": WORD, "message": SENTENCE}}:
// the reason recorded on this thread (result_fields.h), else "usage" for a
// usage error, "stopped" for a stop signal's status and "failed" for any
// other; the message is what body wrote on err, as one line. Returns body's
// status.
int AnswerFailureAsJson(std::ostream& out, std::ostream& err,
                        const std::function<int(std::ostream& out, std::ostream& err)>& body);

// A command that needs no keyboard. Without json, body writes on out; with
// json, its text is kept and, when body returns 0 or fails after writing
// text, out gets {"result": FIELDS, "output": TEXT} with the fields it
// recorded. Returns body's status.
int AnswerAsData(bool json, std::ostream& out, const std::function<int(std::ostream& out)>& body);

}  // namespace lumora
