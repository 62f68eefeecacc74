#include "sim/sim_command_line.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace lumora {

namespace {

template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
    Number parsed{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    }
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseMilliseconds(std::string_view text, std::chrono::milliseconds& value) {
    std::uint32_t count = 0;
    if (!ParseNumber(text, count)) {
        return false;
    }
    value = std::chrono::milliseconds(count);
    return true;
}

bool ParseIdentity(std::string_view text, std::uint64_t& value) {
    return text.size() == 16 && ParseNumber(text, value, 16);
}

bool ParseUsbId(std::string_view text, SimOptions& options) {
    std::uint16_t* const fields[3] = {&options.vendorId, &options.productId, &options.version};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t colon = i < 2 ? text.find(':') : text.size();
        if (colon == std::string_view::npos ||
            !ParseNumber(text.substr(0, colon), *fields[i], 16)) {
            return false;
        }
        text.remove_prefix(i < 2 ? colon + 1 : colon);
    }
    return true;
}

bool ParseHandshake(std::string_view text, std::string& value) {
    if (text.size() != 14) {
        return false;
    }
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    value = text;
    return true;
}

bool ParseListen(std::string_view text, std::string& path) {
    constexpr std::string_view kPrefix = "unix:";
    if (!text.starts_with(kPrefix) || text.size() == kPrefix.size()) {
        return false;
    }
    path = text.substr(kPrefix.size());
    return true;
}

struct OptionRule {
    const char* name;
    const char* value;  // how the value is shown in the help; null for a switch
    std::string help;
    std::function<bool(SimCommandLine&, std::string_view)> set;
};

std::string HexText(std::uint64_t value, int digits) {
    char text[17] = {};
    std::to_chars(text, text + sizeof(text) - 1, value, 16);
    const std::string digitsOnly = text;
    return std::string(static_cast<std::size_t>(digits) - digitsOnly.size(), '0') + digitsOnly;
}

const std::vector<OptionRule>& OptionRules() {
    using L = SimCommandLine;
    using V = std::string_view;
    const SimOptions d;
    const std::string usbId =
        HexText(d.vendorId, 4) + ":" + HexText(d.productId, 4) + ":" + HexText(d.version, 4);
    static const std::vector<OptionRule> rules = {
        {"listen", "unix:PATH", "serve the keyboard on this Unix socket (required)",
         [](L& l, V v) { return ParseListen(v, l.socketPath); }},
        {"state", "FILE",
         "load the state from FILE if it exists (it overrides --count,\n"
         "      --sleep-time, --bluetooth, --mainboard) and save it there on exit",
         [](L& l, V v) {
             l.statePath = v;
             return !v.empty();
         }},
        {"keyboards", "N",
         "serve N keyboards (1 to 64), each with its own state on its own socket:\n"
         "      PATH and FILE get -1, -2, ... before their extension (kbd-1.sock)",
         [](L& l, V v) {
             return ParseNumber(v, l.keyboards) && l.keyboards >= 1 && l.keyboards <= 64;
         }},
        {"replay", "TRACE",
         "answer as the keyboard recorded in TRACE did (a --trace file of\n"
         "      lumoractl, lumora or lumora-sim, or a support bundle's trace.txt);\n"
         "      a report the trace holds no answer for is named on standard error",
         [](L& l, V v) {
             l.options.replayTrace = v;
             return !v.empty();
         }},
        {"handshake", "TEXT",
         "the 14 printable ASCII characters the keyboard expects\n"
         "      (default \"" +
             d.handshakeText + "\")",
         [](L& l, V v) { return ParseHandshake(v, l.options.handshakeText); }},
        {"bluetooth", "HEX16",
         "Bluetooth module identity as its 16-digit text (default " +
             HexText(d.bluetoothIdentity, 16) + ")",
         [](L& l, V v) { return ParseIdentity(v, l.options.bluetoothIdentity); }},
        {"mainboard", "HEX16",
         "mainboard identity as its 16-digit text (default " + HexText(d.mainboardIdentity, 16) +
             ")",
         [](L& l, V v) { return ParseIdentity(v, l.options.mainboardIdentity); }},
        {"bluetooth-after", "HEX16",
         "Bluetooth module identity after an accepted update (default: unchanged)",
         [](L& l, V v) { return ParseIdentity(v, l.options.bluetoothAfterUpdate); }},
        {"mainboard-after", "HEX16",
         "mainboard identity after an accepted update (default: unchanged)",
         [](L& l, V v) { return ParseIdentity(v, l.options.mainboardAfterUpdate); }},
        {"usb-id", "VID:PID:VER", "USB attributes in hexadecimal (default " + usbId + ")",
         [](L& l, V v) { return ParseUsbId(v, l.options); }},
        {"count", "N", "initial touch count (default " + std::to_string(d.initialCount) + ")",
         [](L& l, V v) { return ParseNumber(v, l.options.initialCount); }},
        {"touches-per-second", "R", "let the count grow by R touches a second (default 0)",
         [](L& l, V v) {
             return ParseNumber(v, l.options.touchesPerSecond) && l.options.touchesPerSecond >= 0;
         }},
        {"sleep-time", "MS",
         "initial sleep time in milliseconds (default " + std::to_string(d.initialSleepTime) + ")",
         [](L& l, V v) { return ParseNumber(v, l.options.initialSleepTime); }},
        {"latency", "MS",
         "delay of each answer in milliseconds (default " + std::to_string(d.latency.count()) + ")",
         [](L& l, V v) { return ParseMilliseconds(v, l.options.latency); }},
        {"pace", nullptr,
         "send at most one report per millisecond over all clients, and take\n"
         "      at most one from them, as full-speed USB interrupt endpoints do",
         [](L& l, V) {
             l.options.pace = true;
             return true;
         }},
        {"ready-delay", "MS",
         "time from plugging in or handshake until ready (default " +
             std::to_string(d.readyDelay.count()) + ")",
         [](L& l, V v) { return ParseMilliseconds(v, l.options.readyDelay); }},
        {"silent-report", "N", "fault: give no answer to the Nth report",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.silentReport); }},
        {"wrong-first-byte", "N", "fault: answer the Nth report with first byte 0x02",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.wrongFirstByteReport); }},
        {"reject-block", "K", "fault: reject block K (from 1) of every transfer",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.rejectBlock); }},
        {"silent-ack", "K", "fault: never acknowledge block K (from 1) of every transfer",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.silentAck); }},
        {"count-before-ack", nullptr,
         "fault: send a count report right before every block acknowledgement",
         [](L& l, V) {
             l.options.faults.countBeforeAck = true;
             return true;
         }},
        {"one-version-report", nullptr,
         "fault: answer the version request with its first report only",
         [](L& l, V) {
             l.options.faults.oneVersionReport = true;
             return true;
         }},
        {"count-amid-versions", nullptr,
         "fault: send a count report between the two version reports",
         [](L& l, V) {
             l.options.faults.countAmidVersionReports = true;
             return true;
         }},
        {"unsolicited-every", "MS", "fault: send a count report unasked every MS milliseconds",
         [](L& l, V v) { return ParseMilliseconds(v, l.options.faults.unsolicitedEvery); }},
        {"unsolicited-after", "N", "fault: send a count report unasked after every N reports",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.unsolicitedAfter); }},
        {"unplug-after", "N",
         "fault: unplug after taking the Nth report (the next client finds\n"
         "      the keyboard plugged in again)",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.unplugAfter); }},
        {"replug-after", "N",
         "fault: unplug after taking the Nth report and plug in again at once\n"
         "      (its client is dropped; the stored state stays)",
         [](L& l, V v) { return ParseNumber(v, l.options.faults.replugAfter); }},
    };
    return rules;
}

// The options that describe the whole program, not one keyboard.
bool ForAllKeyboards(std::string_view name) {
    return name == "listen" || name == "state" || name == "keyboards";
}

// The options given after --keyboard K, applied over those for every keyboard.
using KeyboardSettings =
    std::map<std::size_t, std::vector<std::pair<const OptionRule*, std::string>>>;

bool FillKeyboardOptions(SimCommandLine& line, const KeyboardSettings& settings,
                         std::string& error) {
    if (!settings.empty() && settings.rbegin()->first > line.keyboards) {
        error = "--keyboard " + std::to_string(settings.rbegin()->first) +
                " names no keyboard of --keyboards " + std::to_string(line.keyboards) + ".";
        return false;
    }
    line.keyboardOptions.clear();
    for (std::size_t number = 1; number <= line.keyboards; ++number) {
        SimCommandLine own = line;
        if (const auto given = settings.find(number); given != settings.end()) {
            for (const auto& [rule, value] : given->second) {
                rule->set(own, value);
            }
        }
        line.keyboardOptions.push_back(own.options);
    }
    return true;
}

}  // namespace

std::string NumberedPath(const std::string& path, std::size_t number, std::size_t count) {
    if (count == 1) {
        return path;
    }
    const std::filesystem::path whole(path);
    return (whole.parent_path() /
            (whole.stem().string() + "-" + std::to_string(number) + whole.extension().string()))
        .string();
}

bool ParseSimCommandLine(int argc, const char* const* argv, SimCommandLine& line,
                         std::string& error) {
    KeyboardSettings settings;
    std::size_t keyboard = 0;  // the K of the last --keyboard K; 0 before any
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
            return true;
        }
        if (argument == "--version" || argument == "-V") {
            line.version = true;
            return true;
        }
        if (argument == "--trace" || argument.starts_with("--trace=")) {
            line.trace = true;
            line.tracePath = argument.substr(std::min(argument.size(), std::size_t{8}));
            continue;
        }
        if (!argument.starts_with("--")) {
            error = "Unexpected argument \"" + std::string(argument) + "\".";
            return false;
        }
        argument.remove_prefix(2);
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (name == "keyboard") {
            const std::string_view number = equals != std::string_view::npos
                                                ? argument.substr(equals + 1)
                                            : i + 1 < argc ? argv[++i]
                                                           : "";
            if (!ParseNumber(number, keyboard) || keyboard == 0) {
                error = "Option --keyboard needs a keyboard number from 1.";
                return false;
            }
            continue;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : OptionRules()) {
            if (name == candidate.name) {
                rule = &candidate;
            }
        }
        if (rule == nullptr) {
            error = "Unknown option --" + std::string(name) + ".";
            return false;
        }
        std::string_view value;
        if (rule->value == nullptr) {
            if (equals != std::string_view::npos) {
                error = "Option --" + std::string(name) + " takes no value.";
                return false;
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = "Option --" + std::string(name) + " needs a value.";
            return false;
        }
        if (keyboard != 0 && ForAllKeyboards(name)) {
            error = "Option --" + std::string(name) +
                    " applies to all keyboards; give it before --keyboard.";
            return false;
        }
        // A keyboard's own option is tried on a copy, so that a wrong value is
        // told at once.
        SimCommandLine scratch = line;
        if (!rule->set(keyboard == 0 ? line : scratch, value)) {
            error = "Option --" + std::string(name) + " does not accept \"" + std::string(value) +
                    "\" (expected " + rule->value + ").";
            return false;
        }
        if (keyboard != 0) {
            settings[keyboard].emplace_back(rule, value);
        }
    }
    if (line.socketPath.empty()) {
        error = "Missing --listen unix:PATH.";
        return false;
    }
    return FillKeyboardOptions(line, settings, error);
}

std::string SimUsage() {
    std::string text =
        "Usage: lumora-sim --listen unix:PATH [options] [--keyboard K options]...\n"
        "Serves simulated Lumora keyboards, one per Unix socket.\n\nOptions:\n";
    for (const OptionRule& rule : OptionRules()) {
        // Appended piecewise: a literal + std::string trips GCC 12's -Wrestrict in Release.
        text += "  --";
        text += rule.name;
        if (rule.value != nullptr) {
            text += ' ';
            text += rule.value;
        }
        text += "\n      " + rule.help + "\n";
    }
    text +=
        "  --keyboard K\n"
        "      the options after it (up to the next --keyboard) apply to keyboard K\n"
        "      only (from 1; see --keyboards), e.g. --keyboard 2 --reject-block 2\n"
        "  --trace[=FILE]\n      write every report to FILE (standard error without FILE)\n"
        "  -h, --help\n      show this text\n"
        "  -V, --version\n      print the version\n"
        "Values may also be given as --option=VALUE. SIGINT or SIGTERM saves the state\n"
        "(with --state) and ends the program. SIGUSR1 unplugs every keyboard and plugs\n"
        "it in again: a transfer it waits in ends, its clients are dropped, its state\n"
        "stays.\n";
    return text;
}

}  // namespace lumora
