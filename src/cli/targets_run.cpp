#include "cli/targets_run.h"

#include <algorithm>
#include <sstream>

#include "cli/each_target.h"
#include "cli/result_fields.h"
#include "device/device_link.h"
#include "device/wire_trace.h"

namespace lumora {

int RunOnTarget(const KeyboardSource& source, const Target& target, const SessionWork& work,
                std::ostream& out, std::ostream& err) {
    DeviceLink link(target.path.empty() ? source.Transport() : source.TransportFor(target));
    link.SetPathFilter(target.path);
    link.SetHandshakeFallback(source.fallbackHandshake);
    link.SetTrace(source.trace);
    return RunKeyboardSession(link, target.path, work, out, err);
}

TargetResult RunCaptured(const KeyboardSource& source, const Target& target,
                         const SessionWork& work) {
    if (source.trace != nullptr) {
        source.trace->Note("keyboard " + target.path);
    }
    std::ostringstream out;
    std::ostringstream err;
    TakeOutcome();
    const bool ok = RunOnTarget(source, target, work, out, err) == 0;
    CommandOutcome outcome = TakeOutcome();
    const FailureReason reason = outcome.reason.value_or(FailureReason::Failed);
    return {target,
            ok,
            OneLine(err.str()),
            out.str(),
            std::move(outcome.fields),
            ok ? "" : ReasonWord(reason)};
}

TargetResult NotBegun(const Target& target) {
    return {target,
            false,
            "Not begun: lumoractl was asked to stop.",
            "",
            nlohmann::json::object(),
            ReasonWord(FailureReason::Stopped)};
}

SessionWork CapturedWorkOf(const KeyboardCommand& command) {
    KeyboardCommand captured = command;
    captured.firmware.progressLine = false;
    return WorkOf(captured);
}

int RunOnTargets(const CtlArguments& arguments, const KeyboardCommand& command, std::ostream& out,
                 std::ostream& err) {
    return WithKeyboardSource(arguments, err, [&](const KeyboardSource& source) {
        return RunOnTargets(source, arguments, command, out, err);
    });
}

int RunOnTargets(const KeyboardSource& source, const CtlArguments& arguments,
                 const KeyboardCommand& command, std::ostream& out, std::ostream& err) {
    if (!ReportsEachKeyboard(arguments)) {
        return RunOnTarget(source, SingleTarget(arguments), WorkOf(command), out, err);
    }
    std::vector<Target> targets;
    std::string error;
    if (!ChooseTargets(source, arguments, targets, error)) {
        err << error << '\n';
        RecordReason(arguments.serial.empty() ? FailureReason::NoKeyboard
                                              : FailureReason::NotFound);
        return 1;
    }
    KeyboardCommand shared = command;
    // The keyboards taking one layout image write its file once between them.
    shared.layoutFile = std::make_shared<LayoutImageFile>();
    const SessionWork work = CapturedWorkOf(shared);
    std::vector<TargetResult> results(targets.size());
    ForEachTarget(
        source, targets.size(), arguments.jobs,
        [&](std::size_t i, const KeyboardSource& own) {
            const bool stopped = command.stop != nullptr && command.stop->IsCancelled();
            results[i] = stopped ? NotBegun(targets[i]) : RunCaptured(own, targets[i], work);
        },
        [&](std::size_t i) {
            // JSON is one array, printed once every keyboard is done.
            if (!arguments.json) {
                PrintResults({results[i]}, false, out);
            }
        });
    if (arguments.json) {
        PrintResults(results, true, out);
    }
    return std::ranges::all_of(results, &TargetResult::ok) ? 0 : 1;
}

}  // namespace lumora
