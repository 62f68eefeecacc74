#include "sim/sim_command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "device/emulator_address.h"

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

// "unix:PATH" gives PATH; "tcp:127.0.0.1:PORT" is kept whole.
bool ParseListen(std::string_view text, std::string& path) {
    constexpr std::string_view kPrefix = "unix:";
    EmulatorAddress address;
    std::string error;
    if (text.starts_with(kTcpPrefix)) {
        path = text;
        return ParseEmulatorAddress(text, address, error);
    }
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
        {"listen", "unix:PATH",
         "serve the keyboard on this Unix socket (required), or\n"
         "      on tcp:127.0.0.1:PORT (this computer only; port 0 picks a free one\n"
         "      and prints it)",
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

// The name of an option as given, without its "=VALUE".
std::string_view OptionName(std::string_view argument) {
    return argument.substr(0, argument.find('='));
}

// Takes each option as the parser meets it, in the order given, so that the
// options after --keyboard K go to keyboard K and the first mistake is the one
// told.
class ArgumentReader {
public:
    ArgumentReader(const CLI::App& parser, SimCommandLine& line, std::string& error)
        : m_parser(parser), m_line(line), m_error(error) {}

    // False once reading has ended: at a mistake, --help or --version, or a
    // word before this option that the parser knows no option for.
    bool Reading() {
        if (!m_error.empty() || m_line.help || m_line.version) {
            return false;
        }
        if (const std::vector<std::string> unknown = m_parser.remaining(); !unknown.empty()) {
            m_error = unknown.front().starts_with("--")
                          ? "Unknown option " + std::string(OptionName(unknown.front())) + "."
                          : "Unexpected argument \"" + unknown.front() + "\".";
            return false;
        }
        return true;
    }

    void TakeSwitch(std::string_view name, std::string_view value, bool& on) {
        on = !RefusedValue(name, value);
    }

    void TakeTrace(std::string_view file) {
        m_line.trace = true;
        m_line.tracePath = file;
    }

    void TakeKeyboard(std::string_view number) {
        if (!ParseNumber(number, m_keyboard) || m_keyboard == 0) {
            m_error = kKeyboardRefusal;
        }
    }

    void Take(const OptionRule& rule, std::string_view value) {
        const std::string name = "--" + std::string(rule.name);
        if (rule.value == nullptr && RefusedValue(name, value)) {
            return;
        }
        if (m_keyboard != 0 && ForAllKeyboards(rule.name)) {
            m_error = "Option " + name + " applies to all keyboards; give it before --keyboard.";
            return;
        }
        // A keyboard's own option is tried on a copy, so that a wrong value is
        // told at once.
        SimCommandLine scratch = m_line;
        if (!rule.set(m_keyboard == 0 ? m_line : scratch, value)) {
            m_error = "Option " + name + " does not accept \"" + std::string(value) +
                      "\" (expected " + rule.value + ").";
            return;
        }
        if (m_keyboard != 0) {
            m_settings[m_keyboard].emplace_back(&rule, value);
        }
    }

    // The parser ran out of arguments while an option waited for its value.
    void TakeMissingValue(std::string_view lastArgument) {
        const std::string_view name = OptionName(lastArgument);
        m_error = name == "--keyboard" ? std::string(kKeyboardRefusal)
                                       : "Option " + std::string(name) + " needs a value.";
    }

    const KeyboardSettings& Settings() const { return m_settings; }

private:
    // A switch is passed the value given to it (--pace=1), so that it is refused.
    bool RefusedValue(std::string_view name, std::string_view value) {
        if (!value.empty()) {
            m_error = "Option " + std::string(name) + " takes no value.";
        }
        return !value.empty();
    }

    static constexpr std::string_view kKeyboardRefusal =
        "Option --keyboard needs a keyboard number from 1.";

    const CLI::App& m_parser;
    SimCommandLine& m_line;
    std::string& m_error;
    std::size_t m_keyboard = 0;  // the K of the last --keyboard K; 0 before any
    KeyboardSettings m_settings;
};

// Adds an option whose take runs as soon as the parser meets the option, while
// the reader is still reading. A switch passes on the value given to it, or "".
void AddOption(CLI::App& parser, ArgumentReader& reader, const std::string& names, bool takesValue,
               std::function<void(std::string_view)> take) {
    CLI::Option* option =
        parser.add_option(names, [&reader, take = std::move(take)](const CLI::results_t& values) {
            if (reader.Reading()) {
                take(values.empty() ? std::string_view() : std::string_view(values.front()));
            }
            return true;
        });
    if (takesValue) {
        option->expected(1);
    } else {
        option->expected(0, 0);
    }
    option->trigger_on_parse();
}

}  // namespace

std::string NumberedListenAddress(const std::string& address, std::size_t number,
                                  std::size_t count) {
    EmulatorAddress parsed;
    std::string error;
    if (!address.starts_with(kTcpPrefix) || !ParseEmulatorAddress(address, parsed, error)) {
        return NumberedPath(address, number, count);
    }
    if (parsed.port == 0) {
        return address;
    }
    // A port past the last one is left for the listener to refuse.
    return address.substr(0, address.rfind(':') + 1) + std::to_string(parsed.port + number - 1);
}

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
    CLI::App parser;
    parser.set_help_flag();
    // Parsing stops at the first word that is no option; the reader refuses it.
    parser.prefix_command();
    ArgumentReader reader(parser, line, error);
    AddOption(parser, reader, "-h,--help", false,
              [&](std::string_view value) { reader.TakeSwitch("--help", value, line.help); });
    AddOption(parser, reader, "-V,--version", false,
              [&](std::string_view value) { reader.TakeSwitch("--version", value, line.version); });
    AddOption(parser, reader, "--trace", false,
              [&](std::string_view file) { reader.TakeTrace(file); });
    AddOption(parser, reader, "--keyboard", true,
              [&](std::string_view number) { reader.TakeKeyboard(number); });
    for (const OptionRule& rule : OptionRules()) {
        AddOption(parser, reader, std::string("--") + rule.name, rule.value != nullptr,
                  [&](std::string_view value) { reader.Take(rule, value); });
    }
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        // With every option read by the reader, the only mistake the parser
        // finds itself is a value missing at the end.
        if (reader.Reading()) {
            reader.TakeMissingValue(argv[argc - 1]);
        }
    }
    if (reader.Reading() && line.socketPath.empty()) {
        error = "Missing --listen unix:PATH.";
    }
    if (line.help || line.version) {
        return true;
    }
    return error.empty() && FillKeyboardOptions(line, reader.Settings(), error);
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
