#include "cli/metrics_command.h"

#include <optional>

#include "cli/each_target.h"
#include "cli/metrics_exposition.h"
#include "cli/targets_run.h"
#include "platform/binary_file.h"
#include "platform/one_line_value.h"
#include "resources/catalogue_sentence.h"
#include "resources/ids/message_ids.h"

namespace lumora {

namespace {

// Readable by the collector, which runs as a user of its own.
constexpr mode_t kMetricsFileMode = 0644;

bool WriteMetrics(const MetricsRequest& request, const std::string& text, std::ostream& out,
                  std::ostream& err) {
    if (request.textfile.empty()) {
        out << text;
        return true;
    }
    if (!WriteFileAtomically(
            request.textfile,
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            kMetricsFileMode)) {
        err << CatalogueSentence(kMessageMetricsUnwritable, request.textfile.string()) << '\n';
        return false;
    }
    return true;
}

}  // namespace

bool ParseMetricsCommand(const std::vector<std::string>& words, MetricsRequest& request,
                         std::string& error) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "--textfile") {
            error = CatalogueSentence(kMessageMetricsUsage, InputExcerpt(words[i]));
            return false;
        }
        if (++i == words.size() || words[i].empty()) {
            error = CatalogueSentence(kMessageMetricsTextfileMissing, "");
            return false;
        }
        request.textfile = words[i];
    }
    return true;
}

int RunMetricsCommand(const CtlArguments& arguments, const CancelToken& stop, std::ostream& out,
                      std::ostream& err) {
    MetricsRequest request;
    std::string error;
    if (arguments.json) {
        error = CatalogueSentence(kMessageMetricsNoJson, "");
    }
    if (!error.empty() || !ParseMetricsCommand(arguments.command, request, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    return WithKeyboardSource(arguments, err, [&](const KeyboardSource& source) {
        return RunMetrics(source, arguments, request, stop, out, err);
    });
}

int RunMetrics(const KeyboardSource& source, const CtlArguments& arguments,
               const MetricsRequest& request, const CancelToken& stop, std::ostream& out,
               std::ostream& err) {
    std::vector<Target> targets;
    std::string error;
    bool answered = ChooseTargets(source, arguments, targets, error);
    if (!answered) {
        err << error << '\n';
    }
    std::vector<KeyboardMetrics> keyboards(targets.size());
    std::vector<std::optional<TargetResult>> results(targets.size());  // empty: not begun
    ForEachTarget(
        source, targets.size(), arguments.jobs,
        [&](std::size_t i, const KeyboardSource& own) {
            if (stop.IsCancelled()) {
                return;
            }
            const Target& target = targets[i];
            KeyboardDetails details;
            results[i] = RunCaptured(own, target, ProbeWork(details));
            // A --device that was not found has no USB location.
            keyboards[i] = {target.serialNumber, target.found ? target.found->location : "",
                            results[i]->ok ? std::optional(details) : std::nullopt};
        },
        [&](std::size_t i) {
            if (results[i] && !results[i]->ok) {
                err << ResultLine(*results[i], "", "") << '\n';
                answered = false;
            }
        });
    if (stop.IsCancelled() || !WriteMetrics(request, MetricsExposition(keyboards), out, err)) {
        return 1;
    }
    return answered ? 0 : 1;
}

}  // namespace lumora
