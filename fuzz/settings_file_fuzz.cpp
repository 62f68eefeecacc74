// Reads a settings file made of arbitrary bytes, writes one of the program's
// keys and reads the file again: every other key must read as before and the
// written one as written; a file the writer refuses must stay byte for byte.
// The first byte picks the key, the rest is the file.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_folder.h"
#include "platform/settings_file.h"
#include "platform/settings_file_sections.h"

namespace {

struct Setting {
    const char* section;
    const char* key;
    const char* value;
};

constexpr Setting kSettings[] = {
    {"Language", "value", "French"},
    {"config", "comboSel", "11"},
    {"device", "handshake", "LumoraDemo2026"},
    {"customStr", "custom0",
     "Gr\xC3\xBC\xC3\x9F"
     "e \xE4\xB8\xAD"},
};

// Marks a key that is missing, which no file value can equal.
constexpr std::string_view kMissing = "\n";

std::filesystem::path g_file;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Every section and key name in the file, in lower case (names match
// without regard to case).
std::set<std::pair<std::string, std::string>> Names(const std::string& bytes) {
    std::set<std::pair<std::string, std::string>> names;
    std::string section;
    for (const lumora::IniLine& line : lumora::ParseIni(bytes).lines) {
        if (const auto name = lumora::SectionName(line.text)) {
            section = Lower(*name);
        } else if (const auto entry = lumora::KeyValue(line.text)) {
            names.emplace(section, Lower(entry->first));
        }
    }
    return names;
}

std::string FileText() {
    std::ifstream in(g_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = lumora::fuzz::MakeFuzzFolder() / "app.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Setting& setting = kSettings[data[0] % std::size(kSettings)];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::ofstream(g_file, std::ios::binary | std::ios::trunc) << bytes;

    const lumora::SettingsFile file(g_file);
    const auto names = Names(bytes);
    std::vector<std::string> before;
    for (const auto& [section, key] : names) {
        before.push_back(file.GetString(section, key, kMissing));
    }
    if (!file.WriteString(setting.section, setting.key, setting.value)) {
        Check(FileText() == bytes);
        return 0;
    }
    const std::pair<std::string, std::string> written(Lower(setting.section), Lower(setting.key));
    auto value = before.begin();
    for (const auto& [section, key] : names) {
        Check(std::pair(section, key) == written ||
              file.GetString(section, key, kMissing) == *value);
        ++value;
    }
    Check(file.GetString(setting.section, setting.key, kMissing) == setting.value);
    return 0;
}
