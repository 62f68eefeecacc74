/*
 * Implements `lumoractl list`. The plain form prints the path of each accessible keyboard and the
 * access fix for the others. With --details or --json it enumerates once and pairs each keyboard
 * with a ListEntry and a Target at the same index. ForEachTarget then runs a probe session on each
 * accessible keyboard when details are asked, several at once as jobs allows. Entries are printed
 * afterwards, as a JSON array or text blocks in enumeration order.
 */
#include "cli/list_command.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <sstream>

#include "cli/command_fields.h"
#include "cli/each_target.h"
#include "cli/list_probe.h"
#include "cli/targets_run.h"
#include "device/keyboard_identity.h"
#include "platform/json_text.h"
#include "platform/one_line_value.h"

namespace lumora {

namespace {

// One listed keyboard; with --details what it answered, or why it did not.
struct ListEntry {
    HidInterfaceInfo info;
    // Set only when the probe succeeded.
    std::optional<KeyboardDetails> details;
    // Set only when the probe failed; with neither this nor details set, the keyboard was not
    // probed.
    std::string detailsError;
};

std::string CountText(float count) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f", count);
    return text;
}

std::string IdentityText(const ModuleIdentities& identities, const ModuleIdentity& module) {
    // Unknown identities give empty text, which prints as "none" in text and as "" in JSON.
    return identities.Unknown() ? "" : module.IdentityText();
}

nlohmann::json EntryJson(const ListEntry& entry) {
    const HidInterfaceInfo& info = entry.info;
    nlohmann::json object{{"path", info.path},
                          {"serial", info.serialNumber},
                          {"location", info.location},
                          {"accessible", info.accessible}};
    if (const std::optional<KeyboardDetails>& details = entry.details) {
        // Count and sleep time go into JSON as doubles; the error key appears only for a failed
        // probe.
        object["count"] = static_cast<double>(details->touchCount);
        object["sleepTime"] = static_cast<double>(details->sleepTime);
        object["bluetooth"] = IdentityText(details->identities, details->identities.bluetooth);
        object["mainboard"] = IdentityText(details->identities, details->identities.mainboard);
        object["modules"] = IdentitiesFields(details->identities);
    } else if (!entry.detailsError.empty()) {
        object["error"] = entry.detailsError;
    }
    return object;
}

void PrintEntry(const ListEntry& entry, std::ostream& out) {
    const HidInterfaceInfo& info = entry.info;
    const auto orNone = [](const std::string& text) { return text.empty() ? "none" : text; };
    out << info.path << "\n  serial number: " << orNone(info.serialNumber)
        << "\n  USB location: " << orNone(info.location)
        << "\n  may be opened: " << (info.accessible ? "yes" : "no") << '\n';
    if (const std::optional<KeyboardDetails>& details = entry.details) {
        const ModuleIdentities& identities = details->identities;
        out << "  touch count: " << CountText(details->touchCount)
            << "\n  sleep time: " << details->sleepTime << " ms"
            << "\n  Bluetooth module: " << orNone(IdentityText(identities, identities.bluetooth))
            << "\n  mainboard: " << orNone(IdentityText(identities, identities.mainboard)) << '\n';
    } else if (!entry.detailsError.empty()) {
        out << "  details: " << entry.detailsError << '\n';
    }
}

}  // namespace

int RunList(HidTransport& transport, std::ostream& out, std::ostream& err) {
    bool usable = false;
    bool any = false;
    // An inaccessible keyboard still counts as attached, so it suppresses the "not attached"
    // message but does not make the exit status 0.
    for (const HidInterfaceInfo& info : KeyboardsOf(transport)) {
        any = true;
        if (info.accessible) {
            out << info.path << '\n';
            usable = true;
        } else {
            err << NoAccessMessage(info.path) << '\n';
        }
    }
    if (!any) {
        err << "No Lumora keyboard is attached.\n";
    }
    return usable ? 0 : 1;
}

bool ParseListCommand(const std::vector<std::string>& words, ListRequest& request,
                      std::string& error) {
    // Every extra word must be --details, and repeats are allowed. --json is read from the
    // options, not from these words.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "--details") {
            error = "list takes only --details (and --json), not '" + InputExcerpt(words[i]) + "'.";
            return false;
        }
        request.details = true;
    }
    return true;
}

int RunListCommand(const CtlArguments& arguments, std::ostream& out, std::ostream& err) {
    ListRequest request;
    std::string error;
    if (!ParseListCommand(arguments.command, request, error)) {
        err << error << '\n';
        return kCtlUsageError;
    }
    // The request's json and jobs come from the global options, not from the words after list.
    request.json = arguments.json;
    request.jobs = arguments.jobs;
    return WithKeyboardSource(arguments, err, [&](const KeyboardSource& source) {
        return RunList(source, request, out, err);
    });
}

int RunList(const KeyboardSource& source, const ListRequest& request, std::ostream& out,
            std::ostream& err) {
    // With neither option this is the plain path listing.
    if (!request.details && !request.json) {
        return RunList(*source.Transport(), out, err);
    }
    std::vector<ListEntry> entries;
    std::vector<Target> targets;
    // The transport that enumerated the keyboards stays in scope until the function ends, while
    // targets built from it are in use.
    const std::unique_ptr<HidTransport> enumerated = source.Transport();
    for (HidInterfaceInfo& info : KeyboardsOf(*enumerated)) {
        targets.push_back(FoundTarget(*enumerated, info));
        // Entries and targets are appended together, so index i names the same keyboard in both.
        entries.push_back({std::move(info), {}, {}});
    }
    // Atomic because the per-keyboard callbacks may run concurrently; each writes only its own
    // entries[i], but all of them can clear this flag.
    std::atomic<bool> answered = true;
    ForEachTarget(
        source, entries.size(), request.jobs,
        [&](std::size_t i, const KeyboardSource& own) {
            ListEntry& entry = entries[i];
            // JSON without --details lists keyboards without opening any.
            if (!entry.info.accessible || !request.details) {
                return;
            }
            KeyboardDetails details;
            std::ostringstream ignored;
            std::ostringstream reason;
            // The session's normal output is discarded. Its error sentence becomes the entry's
            // one-line detailsError.
            if (RunOnTarget(own, targets[i], ProbeWork(details), ignored, reason) == 0) {
                entry.details = details;
            } else {
                entry.detailsError = OneLine(reason.str());
                answered = false;
            }
        },
        [&](std::size_t i) {
            if (!entries[i].info.accessible) {
                err << NoAccessMessage(entries[i].info.path) << '\n';
            }
        });
    if (entries.empty()) {
        err << "No Lumora keyboard is attached.\n";
    }
    if (request.json) {
        nlohmann::json array = nlohmann::json::array();
        for (const ListEntry& entry : entries) {
            array.push_back(EntryJson(entry));
        }
        out << JsonText(array, JsonLayout::Indented);
    } else {
        for (const ListEntry& entry : entries) {
            PrintEntry(entry, out);
        }
    }
    // Without --details, answered stays true, so only accessibility decides the exit status.
    const bool usable =
        std::ranges::any_of(entries, [](const ListEntry& entry) { return entry.info.accessible; });
    return usable && answered ? 0 : 1;
}

}  // namespace lumora
