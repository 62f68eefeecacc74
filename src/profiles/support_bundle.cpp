#include "profiles/support_bundle.h"

#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "device/keyboard_identity.h"
#include "device/udev_rule.h"
#include "platform/binary_file.h"
#include "platform/gzip_compress.h"
#include "platform/program_folder.h"
#include "platform/tar_archive.h"
#include "profiles/support_bundle_app_ini.h"

namespace lumora {

namespace {

struct BundleFile {
    std::string name;
    std::string bytes;
};

// The whole file; nothing when it is missing or not a regular file.
std::optional<std::string> FileBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string UdevText() {
    const std::filesystem::path rule = InstalledUdevRule();
    if (rule.empty()) {
        return "The udev rule " + std::string(kUdevRuleName) +
               " is not installed.\nTo install it: " + UdevRuleFixCommand(false) + "\n";
    }
    return "The udev rule is installed: " + rule.string() + "\n\n" + FileBytes(rule).value_or("");
}

std::string TraceText(const SupportBundleInputs& inputs) {
    std::string text = inputs.probeTrace;
    std::istringstream notes(inputs.probeNotes);
    for (std::string line; std::getline(notes, line);) {
        text += "# " + line + "\n";
    }
    return text;
}

std::vector<BundleFile> CollectFiles(const SupportBundleInputs& inputs) {
    std::vector<BundleFile> files = {
        {"about.txt", inputs.about}, {"list.txt", inputs.inventory}, {"udev.txt", UdevText()}};
    if (const auto appIni = FileBytes(ProgramFile("app.ini"))) {
        files.push_back({"app.ini", WithoutHandshakeText(*appIni)});
    }
    for (const char* name : {"bt_info.bin", "layout_config.bin"}) {
        if (auto bytes = FileBytes(ProgramFile(name))) {
            files.push_back({name, std::move(*bytes)});
        }
    }
    files.push_back({"trace.txt", TraceText(inputs)});
    return files;
}

}  // namespace

bool WriteSupportBundle(const std::filesystem::path& target, const SupportBundleInputs& inputs) {
    TarArchive archive;
    const std::time_t now = std::time(nullptr);
    for (const BundleFile& file : CollectFiles(inputs)) {
        if (!archive.Add(file.name, file.bytes, now)) {
            return false;
        }
    }
    std::vector<std::uint8_t> compressed;
    return GzipCompress(archive.Finish(), compressed) && WriteFileAtomically(target, compressed);
}

}  // namespace lumora
