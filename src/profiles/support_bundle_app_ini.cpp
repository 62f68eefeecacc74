#include "profiles/support_bundle_app_ini.h"

#include <strings.h>

#include <vector>

#include "platform/settings_file_format.h"
#include "platform/settings_file_sections.h"

namespace lumora {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsHandshakeLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t;#");
    const auto entry = KeyValue(start == line.npos ? "" : line.substr(start));
    return entry && SameName(entry->first, "handshake");
}

}  // namespace

std::string WithoutHandshakeText(std::string_view appIni) {
    IniText ini = ParseIni(appIni);
    std::vector<IniLine> kept;
    bool inDevice = false;
    for (IniLine& line : ini.lines) {
        if (const auto section = SectionName(line.text)) {
            inDevice = SameName(*section, "device");
        } else if (inDevice && IsHandshakeLine(line.text)) {
            continue;
        }
        kept.push_back(std::move(line));
    }
    ini.lines = std::move(kept);
    return SerialiseIni(ini);
}

}  // namespace lumora
