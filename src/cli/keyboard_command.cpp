/*
 * Turns the words of a keyboard command into a KeyboardCommand and carries it out on an open link.
 * ParseKeyboardCommand matches the first word, and for sleep the second, checks the word count and
 * validates any argument. It covers count, reset, version, leave, probe, sleep get/set,
 * flash/update and rename. RunKeyboardCommand switches on the kind and sends the request. On
 * success it prints one line on out and records a result field. On failure it writes one sentence
 * with the link's last error on err. Probe reuses RunKeyboardCommand for three of the other kinds.
 */
#include "cli/keyboard_command.h"

#include "cli/command_words.h"
#include "cli/layout_command.h"
#include "cli/profile_command.h"

#include <charconv>
#include <cstdio>

#include "cli/failure_sentence.h"
#include "cli/result_fields.h"
#include "cli/sleep_time_check.h"
#include "cli/version_command.h"
#include "device/device_name_check.h"
#include "device/report_frame.h"
#include "platform/one_line_value.h"

namespace lumora {

namespace {

using Kind = KeyboardCommand::Kind;

// The action's failure with the link's reason, as one sentence on err.
bool Failed(std::ostream& err, const char* action) {
    // HidLink::lastError() is read right after the failed call, so the sentence carries the reason
    // for that call rather than for a later one.
    err << FailureSentence(action, HidLink::lastError()) << '\n';
    return false;
}

}  // namespace

bool ParseKeyboardCommand(const std::vector<std::string>& words, bool force,
                          KeyboardCommand& command, std::string& error) {
    // Missing words become empty strings, so the comparisons below need no size checks. An empty
    // word list falls through to the unknown-command error.
    const std::string first = words.empty() ? "" : words[0];
    const std::string second = words.size() > 1 ? words[1] : "";
    const struct {
        const char* word;
        Kind kind;
    } kPlain[] = {{"count", Kind::Count},
                  {"reset", Kind::Reset},
                  {"version", Kind::Version},
                  {"leave", Kind::Leave},
                  {"probe", Kind::Probe}};
    // A plain word matches only when it stands alone: "count now" is not Count and ends at the
    // unknown-command message.
    for (const auto& plain : kPlain) {
        if (first == plain.word && words.size() == 1) {
            command.kind = plain.kind;
            return true;
        }
    }
    if (first == "sleep" && second == "get" && words.size() == 2) {
        command.kind = Kind::SleepGet;
        return true;
    }
    if (first == "sleep" && second == "set" && words.size() == 3) {
        command.kind = Kind::SleepSet;
        // A value ParseWholeNumber refuses gets the range sentence. An accepted value still has to
        // pass CheckSleepTime, where force decides whether a value outside the dialog's range is
        // allowed.
        if (!ParseWholeNumber(words[2], command.milliseconds)) {
            error = "The sleep time must be a whole number of milliseconds below 4294967296.";
            return false;
        }
        return CheckSleepTime(command.milliseconds, force, error);
    }
    // flash and update pass every word to ParseFirmwareCommand, which does its own word counting.
    if (first == "flash" || first == "update") {
        command.kind = Kind::Firmware;
        return ParseFirmwareCommand(words, force, command.firmware, error);
    }
    if (first == "rename" && words.size() == 2) {
        const DeviceNameCheck check = CheckDeviceName(second);
        // An empty name gets the length sentence in preference to whatever CheckDeviceName
        // reported for it.
        if (second.empty() || check.problem != DeviceNameCheck::Problem::None) {
            error = second.empty() ? "The name must have 1 to 16 characters."
                                   : DeviceNameRefusal(check);
            return false;
        }
        command.kind = Kind::Rename;
        command.name = DeviceNameBytes(second);
        return true;
    }
    // Only the first two words are quoted. For example, {"sleep", "set"} has two words, matches
    // neither sleep form, and reports "Unknown command 'sleep set' ...".
    error = "Unknown command '" + InputExcerpt(first + (words.size() > 1 ? " " + second : "")) +
            "' or wrong number of words; see lumoractl --help.";
    return false;
}

bool RunKeyboardCommand(DeviceLink& link, const KeyboardCommand& command, std::ostream& out,
                        std::ostream& err) {
    switch (command.kind) {
        case Kind::Count: {
            if (!link.SendPlainCommand(CMD_READ_COUNT)) {
                return Failed(err, "Reading the touch count");
            }
            char text[32];
            // %.0f prints the floating count with no decimals or exponent; 1234.0 prints as 1234.
            std::snprintf(text, sizeof(text), "%.0f", link.touchCount());
            out << "Touch count: " << text << '\n';
            RecordField("count", link.touchCount());
            return true;
        }
        case Kind::Reset:
            if (!link.SendPlainCommand(CMD_RESET_COUNT)) {
                return Failed(err, "Resetting the touch count");
            }
            out << "Touch count reset.\n";
            RecordField("reset", true);
            return true;
        case Kind::SleepGet: {
            std::uint32_t milliseconds = 0;
            if (!link.GetSleepTime(milliseconds)) {
                return Failed(err, "Reading the sleep time");
            }
            out << "Sleep time: " << milliseconds << " ms\n";
            RecordField("sleepTime", milliseconds);
            return true;
        }
        case Kind::SleepSet:
            if (!link.SetSleepTime(command.milliseconds)) {
                return Failed(err, "Setting the sleep time");
            }
            out << "Sleep time set to " << command.milliseconds << " ms.\n";
            RecordField("sleepTime", command.milliseconds);
            return true;
        case Kind::Version:
            return RunVersion(link, out, err);
        case Kind::Rename:
            // The name is stored on the link first because SetDeviceName takes no argument and
            // sends what the link holds.
            link.setDeviceName(command.name);
            if (!link.SetDeviceName()) {
                return Failed(err, "Renaming the keyboard");
            }
            out << "Keyboard renamed.\n";
            RecordField("renamed", true);
            return true;
        case Kind::Firmware:
            return RunFirmwareCommand(link, command.firmware, command.stop, out, err);
        case Kind::Layout:
            return RunLayoutUpload(link, command.stop, command.layoutFile.get(), out, err);
        case Kind::Profile:
            return ApplyProfileToKeyboard(link, command.profileSleepTime, command.stop,
                                          command.layoutFile.get(), out, err);
        case Kind::Probe: {
            // Each part runs even after one has failed, so that a problem
            // report shows as much as the keyboard answers.
            bool answered = true;
            // Each step is a fresh KeyboardCommand, so only its kind matters. The recursive call
            // sits left of && so that a false answered never short-circuits it away.
            for (const Kind part : {Kind::Count, Kind::SleepGet, Kind::Version}) {
                KeyboardCommand step;
                step.kind = part;
                answered = RunKeyboardCommand(link, step, out, err) && answered;
            }
            return answered;
        }
        case Kind::Leave:
            if (!link.LeaveDevice()) {
                return Failed(err, "Taking leave of the keyboard");
            }
            out << "Left the keyboard.\n";
            RecordField("left", true);
            return true;
    }
    // Reached only for a kind value outside the enumerators, which counts as a failure.
    return false;
}

}  // namespace lumora
