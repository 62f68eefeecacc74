#include "cli/metrics_exposition.h"

#include <charconv>
#include <set>
#include <utility>

namespace lumora {

namespace {

// A sample value in plain decimals, never in exponent form.
std::string Decimal(double value) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    return error == std::errc() ? std::string(text, end) : "NaN";
}

std::string Labels(const KeyboardMetrics& keyboard) {
    return "serial=\"" + LabelValue(keyboard.serialNumber) + "\",location=\"" +
           LabelValue(keyboard.location) + '"';
}

// A keyboard's samples of one metric: the labels beyond serial and location
// (each beginning with a comma), and the value.
struct Sample {
    std::string labels;
    std::string value;
};
using Samples = std::vector<Sample>;

Sample ModuleSample(const char* module, const ModuleIdentity& identity) {
    return {",module=\"" + std::string(module) + "\",identity=\"" + identity.IdentityText() +
                "\",type=\"" + identity.TypeText() + "\",version=\"" + identity.VersionText() + '"',
            "1"};
}

// One metric family: its name, type and help, and its samples of a keyboard.
struct Family {
    const char* name;
    const char* type;
    const char* help;
    Samples (*samples)(const KeyboardMetrics& keyboard);
};

const Family kFamilies[] = {
    {"lumora_up", "gauge",
     "1 when the keyboard answered the handshake and every read, 0 when it is missing, "
     "refused or did not answer.",
     [](const KeyboardMetrics& keyboard) {
         return Samples{{"", keyboard.details ? "1" : "0"}};
     }},
    {"lumora_touches_total", "counter",
     "Touches the keyboard counted since its count was last reset.",
     [](const KeyboardMetrics& keyboard) {
         return keyboard.details ? Samples{{"", Decimal(keyboard.details->touchCount)}} : Samples{};
     }},
    {"lumora_sleep_time_seconds", "gauge",
     "Time without a touch after which the keyboard goes to sleep.",
     [](const KeyboardMetrics& keyboard) {
         return keyboard.details ? Samples{{"", Decimal(keyboard.details->sleepTime / 1000.0)}}
                                 : Samples{};
     }},
    {"lumora_firmware_info", "gauge",
     "The firmware of each module (bluetooth, mainboard): its identity as the tool shows it, "
     "its type and its version; always 1.",
     [](const KeyboardMetrics& keyboard) {
         if (!keyboard.details || keyboard.details->identities.Unknown()) {
             return Samples{};
         }
         const ModuleIdentities& identities = keyboard.details->identities;
         return Samples{ModuleSample("bluetooth", identities.bluetooth),
                        ModuleSample("mainboard", identities.mainboard)};
     }},
};

}  // namespace

std::string LabelValue(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string MetricsExposition(const std::vector<KeyboardMetrics>& keyboards) {
    std::vector<const KeyboardMetrics*> distinct;
    std::set<std::pair<std::string, std::string>> seen;
    for (const KeyboardMetrics& keyboard : keyboards) {
        if (seen.emplace(keyboard.serialNumber, keyboard.location).second) {
            distinct.push_back(&keyboard);
        }
    }
    std::string text;
    for (const Family& family : kFamilies) {
        text.append("# HELP ").append(family.name).append(" ").append(family.help).append("\n");
        text.append("# TYPE ").append(family.name).append(" ").append(family.type).append("\n");
        for (const KeyboardMetrics* keyboard : distinct) {
            for (const Sample& sample : family.samples(*keyboard)) {
                text.append(family.name).append("{").append(Labels(*keyboard));
                text.append(sample.labels).append("} ").append(sample.value).append("\n");
            }
        }
    }
    return text;
}

}  // namespace lumora
