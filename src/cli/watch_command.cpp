#include "cli/watch_command.h"

#include <algorithm>

#include "cli/targets_run.h"
#include "device/keyboard_identity.h"
#include "platform/json_text.h"

namespace lumora {

bool ParseWatchCommand(const CtlArguments& arguments, WatchRequest& request, std::string& error) {
    const std::vector<std::string>& words = arguments.command;
    if (!arguments.devices.empty() || !arguments.serial.empty() || arguments.all) {
        error = "watch takes no --device, --serial or --all: it takes every keyboard plugged in.";
        return false;
    }
    if (words.size() == 3 && words[1] == "--apply") {
        request.commandWords = {"profile", "apply", words[2]};
        return true;
    }
    if (words.size() > 2 && words[1] == "--") {
        request.commandWords.assign(words.begin() + 2, words.end());
        return true;
    }
    error = "watch needs --apply FILE or -- and a command, as in: lumoractl watch -- count.";
    return false;
}

int RunWatch(const KeyboardSource& source, HotplugSource& hotplug, const SessionWork& work,
             bool json, std::ostream& out) {
    bool allConfigured = true;
    while (const std::optional<std::string> path = hotplug.NextPlugged()) {
        const std::unique_ptr<HidTransport> enumerated = source.Transport();
        const std::vector<HidInterfaceInfo> keyboards = KeyboardsOf(*enumerated);
        const auto keyboard = std::ranges::find_if(
            keyboards, [&](const HidInterfaceInfo& info) { return SamePath(info.path, *path); });
        if (keyboard == keyboards.end()) {
            continue;
        }
        const TargetResult result = RunCaptured(source, FoundTarget(*enumerated, *keyboard), work);
        allConfigured = allConfigured && result.ok;
        if (json) {
            out << JsonText(ResultJson(result), JsonLayout::Compact) << '\n';
        } else {
            out << ResultLine(result, "configured", "not configured: ") << '\n';
        }
        out.flush();
    }
    return allConfigured ? 0 : 1;
}

int RunWatchCommand(const CtlArguments& arguments, const KeyboardCommand& command,
                    std::ostream& out, std::ostream& err) {
    return WithKeyboardSource(arguments, err, [&](const KeyboardSource& source) {
        std::unique_ptr<HotplugSource> hotplug;
        std::string error;
        if (arguments.simulate) {
            std::vector<std::string> paths;
            for (const HidInterfaceInfo& keyboard : KeyboardsOf(*source.Transport())) {
                paths.push_back(keyboard.path);
            }
            hotplug = MakeAnnouncingHotplug(std::move(paths));
        } else {
            hotplug = MakeSystemHotplug(error);
        }
        if (hotplug == nullptr) {
            err << error << '\n';
            return 1;
        }
        err << "Waiting for keyboards to be plugged in; Ctrl+C ends.\n";
        return RunWatch(source, *hotplug, CapturedWorkOf(command), arguments.json, out);
    });
}

}  // namespace lumora
