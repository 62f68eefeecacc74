#include "cli/support_bundle.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "cli/ctl_arguments.h"
#include "cli/lumoractl.h"
#include "cli/support_bundle_about.h"
#include "cli/support_bundle_app_ini.h"
#include "device/keyboard_identity.h"
#include "device/udev_rule.h"
#include "platform/binary_file.h"
#include "platform/gzip_compress.h"
#include "platform/program_folder.h"
#include "platform/tar_archive.h"

namespace lumora {

namespace {

struct BundleFile {
    std::string name;
    std::string bytes;
};

// What one lumoractl run printed.
struct Transcript {
    int status = 0;
    std::string out;
    std::string err;
};

Transcript RunCtl(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLumoraCtl(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The options for the commands the bundle runs: lumoractl's own without the
// bundle's words, and without tracing, which the bundle does itself.
std::vector<std::string> InnerOptions(std::vector<std::string> args,
                                      const std::vector<std::string>& words) {
    // The command's first word, then its file: options may stand between or after them.
    const auto command = std::find(args.rbegin(), args.rend(), words[0]).base();
    if (command != args.begin()) {
        const auto file = args.erase(command - 1);
        if (const auto target = std::find(file, args.end(), words[1]); target != args.end()) {
            args.erase(target);
        }
    }
    std::erase_if(args, [](const std::string& arg) { return arg.starts_with("--trace"); });
    return args;
}

std::string ListText(const std::vector<std::string>& options) {
    std::vector<std::string> command = {"list", "--details"};
    Transcript listed = RunCtl(Joined(options, command));
    if (listed.status == kCtlUsageError) {  // a keyboard list without details
        command = {"list"};
        listed = RunCtl(Joined(options, command));
    }
    std::string text = "$ lumoractl";
    for (const std::string& word : Joined(options, command)) {
        text += " " + word;
    }
    return text + "\n" + listed.out + listed.err + "exit status " + std::to_string(listed.status) +
           "\n";
}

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

// The wire trace of `lumoractl probe`, with what it printed as notes after it.
std::string ProbeTrace(const std::vector<std::string>& options) {
    std::string path = (std::filesystem::temp_directory_path() / "lumora-probe-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        return "# no trace: no temporary file for it\n";
    }
    close(fd);
    const Transcript probe = RunCtl(Joined(options, {"--trace=" + path, "probe"}));
    std::string text = FileBytes(path).value_or("");
    std::filesystem::remove(path);
    text += "# lumoractl probe: exit status " + std::to_string(probe.status) + "\n";
    std::istringstream printed(probe.out + probe.err);
    for (std::string line; std::getline(printed, line);) {
        text += "# " + line + "\n";
    }
    return text;
}

std::vector<BundleFile> CollectFiles(const std::vector<std::string>& options) {
    std::vector<BundleFile> files = {{"about.txt", SupportBundleAbout()},
                                     {"list.txt", ListText(options)},
                                     {"udev.txt", UdevText()}};
    if (const auto appIni = FileBytes(ProgramFile("app.ini"))) {
        files.push_back({"app.ini", WithoutHandshakeText(*appIni)});
    }
    for (const char* name : {"bt_info.bin", "layout_config.bin"}) {
        if (auto bytes = FileBytes(ProgramFile(name))) {
            files.push_back({name, std::move(*bytes)});
        }
    }
    files.push_back({"trace.txt", ProbeTrace(options)});
    return files;
}

bool WriteBundle(const std::filesystem::path& target, const std::vector<BundleFile>& files) {
    TarArchive archive;
    const std::time_t now = std::time(nullptr);
    for (const BundleFile& file : files) {
        if (!archive.Add(file.name, file.bytes, now)) {
            return false;
        }
    }
    std::vector<std::uint8_t> compressed;
    return GzipCompress(archive.Finish(), compressed) && WriteFileAtomically(target, compressed);
}

}  // namespace

int RunSupportBundle(const std::vector<std::string>& args, const std::vector<std::string>& words,
                     std::ostream& out, std::ostream& err) {
    if (words.size() != 2) {
        err << "support-bundle takes the file to write: lumoractl support-bundle OUT.tar.gz.\n";
        return kCtlUsageError;
    }
    const std::filesystem::path target = words[1];
    if (!WriteBundle(target, CollectFiles(InnerOptions(args, words)))) {
        err << "The support bundle " << target.string() << " cannot be written.\n";
        return 1;
    }
    out << "Support bundle written to " << target.string() << ".\n";
    return 0;
}

}  // namespace lumora
