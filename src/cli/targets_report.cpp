#include "cli/targets_report.h"

#include "platform/json_text.h"

namespace lumora {

std::string OneLine(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!line.empty()) {
            line += line.ends_with(':') ? " " : "; ";
        }
        line += text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return line;
}

std::string ResultLine(const TargetResult& result, std::string_view success,
                       std::string_view failurePrefix) {
    const Target& target = result.target;
    std::string line = target.path + (target.serialNumber.empty() ? "" : " " + target.serialNumber);
    line += ": ";
    if (!result.ok) {
        return line.append(failurePrefix).append(result.error);
    }
    line += success;
    if (!result.output.empty()) {
        line += " (" + OneLine(result.output) + ")";
    }
    return line;
}

nlohmann::json ResultJson(const TargetResult& result) {
    return {{"path", result.target.path},
            {"serial", result.target.serialNumber},
            {"ok", result.ok},
            {"error", result.error},
            {"reason", result.reason},
            {"output", result.output},
            {"result", result.fields}};
}

void PrintResults(const std::vector<TargetResult>& results, bool json, std::ostream& out) {
    if (!json) {
        for (const TargetResult& result : results) {
            out << ResultLine(result, "ok", "") << '\n';
        }
        return;
    }
    nlohmann::json array = nlohmann::json::array();
    for (const TargetResult& result : results) {
        array.push_back(ResultJson(result));
    }
    out << JsonText(array, JsonLayout::Indented);
}

}  // namespace lumora
