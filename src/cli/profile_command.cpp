#include "cli/profile_command.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "cli/command_fields.h"
#include "cli/command_words.h"
#include "cli/failure_sentence.h"
#include "cli/layout_command.h"
#include "cli/result_fields.h"
#include "cli/sleep_time_check.h"
#include "platform/binary_file.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"

namespace lumora {

namespace {

constexpr int kRefused = 2;

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    text = content.str();
    return stream.good() || stream.eof();
}

const char* KindWords(AssignKind kind) {
    switch (kind) {
        case AssignMedia:
            return "media function";
        case AssignCustomText:
            return "typed text";
        default:
            return "key combination";
    }
}

void Show(const Profile& profile, std::ostream& out) {
    out << "A checked profile (format " << profile.format << ") for the keyboard " << std::hex
        << profile.vendorId << ':' << profile.productId << std::dec << ".\n"
        << "Layout: " << profile.layout << "\n"
        << "Device name: "
        << (profile.deviceName.empty() ? "none (the keyboard keeps its own)"
                                       : "\"" + profile.deviceName + "\"")
        << "\nSleep time: "
        << (profile.sleepTime ? std::to_string(*profile.sleepTime) + " ms"
                              : std::string("not set (each keyboard keeps its own)"))
        << "\nAssigned keys: " << profile.keys.size() << '\n';
    for (const ProfileKey& key : profile.keys) {
        out << "  key " << key.index << " \"" << key.legend << "\": " << KindWords(key.kind);
        const std::string& what = key.kind == AssignMedia ? key.media : key.text;
        if (!what.empty()) {
            out << " \"" << what << '"';
        }
        out << " (" << key.bytes.size() << " bytes)\n";
    }
    out << "Shortcut rows in use: " << ShortcutRowsInUse(profile)
        << " of 50; text rows in use: " << TextRowsInUse(profile) << " of 50\n";
    RecordField("profile", ProfileFields(profile));
}

// The profile's sleep time, when it has one, checked as sleep set checks it.
bool SleepTimeAllowed(std::optional<std::uint32_t> sleepTime, bool force, std::ostream& err,
                      const char* nothingDone) {
    std::string error;
    if (sleepTime && !CheckSleepTime(*sleepTime, force, error)) {
        err << "The profile's sleep time is " << *sleepTime << " ms. " << error << ' '
            << nothingDone << '\n';
        return false;
    }
    return true;
}

int Export(const ProfileRequest& request, std::ostream& out, std::ostream& err) {
    if (!SleepTimeAllowed(request.sleepTime, request.force, err, "Nothing was written.")) {
        return kRefused;
    }
    const std::string json = ProfileJson(ExportProfile(request.sleepTime));
    if (!WriteFileAtomically(
            request.file,
            std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()))) {
        err << "The profile " << request.file.string() << " cannot be written.\n";
        RecordReason(FailureReason::File);
        return 1;
    }
    out << "Wrote the profile " << request.file.string() << ".\n";
    RecordField("file", request.file.string());
    return 0;
}

}  // namespace

bool ParseProfileCommand(const std::vector<std::string>& words, ProfileRequest& request,
                         std::string& error) {
    using Action = ProfileRequest::Action;
    const std::string action = words.size() >= 3 ? words[1] : "";
    const bool hasOption = words.size() == 5;
    if (action == "export" && (words.size() == 3 || (hasOption && words[3] == "--sleep"))) {
        request.action = Action::Export;
        std::uint32_t milliseconds = 0;
        if (hasOption && !ParseWholeNumber(words[4], milliseconds)) {
            error = "--sleep takes the sleep time in whole milliseconds.";
            return false;
        }
        if (hasOption) {
            request.sleepTime = milliseconds;
        }
    } else if (action == "show" && words.size() == 3) {
        request.action = Action::Show;
    } else if (action == "apply" && (words.size() == 3 || (hasOption && words[3] == "--name"))) {
        request.action = Action::Apply;
        if (hasOption) {
            request.name = words[4];
        }
    } else {
        error =
            "profile takes 'export FILE [--sleep MS]', 'show FILE' or 'apply FILE [--name "
            "TEXT]'; see lumoractl --help.";
        return false;
    }
    request.file = words[2];
    return true;
}

int RunProfileWithoutKeyboard(const ProfileRequest& request, std::ostream& out, std::ostream& err,
                              std::optional<std::uint32_t>& sleepTime) {
    if (request.action == ProfileRequest::Action::Export) {
        return Export(request, out, err);
    }
    std::string json;
    if (!ReadText(request.file, json)) {
        err << "The profile " << request.file.string() << " cannot be read.\n";
        RecordReason(FailureReason::File);
        return 1;
    }
    Profile profile;
    std::string error;
    if (!ReadProfile(json, profile, error)) {
        err << error << " Nothing was sent.\n";
        RecordReason(FailureReason::Refused);
        return kRefused;
    }
    if (request.action == ProfileRequest::Action::Show) {
        Show(profile, out);
        return 0;
    }
    if (!SleepTimeAllowed(profile.sleepTime, request.force, err, "Nothing was sent.")) {
        return kRefused;
    }
    if (!LoadProfileIntoStore(profile, request.name, error)) {
        err << error << " Nothing was sent.\n";
        return kRefused;
    }
    if (!SaveProfileState(profile)) {
        err << "The program folder's files cannot be written; nothing was sent.\n";
        return 1;
    }
    sleepTime = profile.sleepTime;
    return 0;
}

bool ApplyProfileToKeyboard(DeviceLink& link, std::optional<std::uint32_t> sleepTime,
                            CancelToken* stop, LayoutImageFile* layoutFile, std::ostream& out,
                            std::ostream& err) {
    if (sleepTime) {
        std::uint32_t readBack = 0;
        if (!link.SetSleepTime(*sleepTime)) {
            err << FailureSentence("Setting the sleep time", HidLink::lastError()) << '\n';
            return false;
        }
        if (!link.GetSleepTime(readBack)) {
            err << FailureSentence("Reading the sleep time back", HidLink::lastError()) << '\n';
            return false;
        }
        if (readBack != *sleepTime) {
            err << "The keyboard reports a sleep time of " << readBack << " ms instead of "
                << *sleepTime << " ms.\n";
            return false;
        }
    }
    return RunLayoutUpload(link, stop, layoutFile, out, err);
}

}  // namespace lumora
