/*
 * Runs image show. It parses the words, picks the named file or the default in the program folder,
 * reads at most one byte more than the expected size and prints the explanation. The same
 * explanation becomes the recorded result fields, after file and kind, and the exit status follows
 * the explanation's verdict.
 */
#include "cli/image_show.h"

#include <filesystem>

#include "cli/image_fields.h"
#include "cli/result_fields.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_setting.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"

namespace lumora {
namespace {

constexpr const char* kUsage = "usage: lumoractl image show [--assignments] [FILE]\n";

struct ShowRequest {
    bool assignments = false;
    std::filesystem::path file;
};

bool ParseArguments(const std::vector<std::string>& args, ShowRequest& request) {
    bool haveFile = false;
    for (const std::string& arg : args) {
        if (arg == "--assignments") {
            request.assignments = true;
        } else if (arg.starts_with("-") || haveFile) {
            return false;
        } else {
            request.file = arg;
            haveFile = true;
        }
    }
    if (!haveFile) {
        // The default follows --assignments wherever it stood, since it is chosen only after all
        // words are read.
        request.file = ProgramFile(request.assignments ? kAssignmentFileName : kImageFileName);
    }
    return true;
}

}  // namespace

int RunImageShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ShowRequest request;
    if (!ParseArguments(args, request)) {
        err << kUsage;
        return 2;
    }
    std::error_code error;
    // The error_code overloads report a failure instead of throwing; exists then tells a missing
    // path from a folder or other non-regular entry.
    if (!std::filesystem::is_regular_file(request.file, error)) {
        const bool exists = std::filesystem::exists(request.file, error);
        err << "cannot read " << request.file.string()
            << (exists ? ": not a regular file\n" : ": no such file\n");
        RecordReason(FailureReason::File);
        return 1;
    }
    // One byte more than the file should hold, so that a long file shows.
    std::vector<std::uint8_t> bytes((request.assignments ? kAssignmentFileSize : kImageSize) + 1);
    // The vector shrinks to the bytes actually read, so a short file arrives short and a too-long
    // one arrives exactly one byte over the size.
    bytes.resize(ReadFileInto(request.file, bytes));

    out << "File: " << request.file.string() << '\n';
    const int layout = ReadStoredLayoutIndex();
    bool valid = false;
    nlohmann::json fields;
    if (request.assignments) {
        const AssignmentRecordsExplanation records = ExplainAssignmentRecords(bytes, layout);
        valid = WriteAssignmentRecordsExplanation(records, out);
        fields = AssignmentRecordsFields(records);
    } else {
        const LayoutImageExplanation image = ExplainLayoutImage(bytes, layout);
        valid = WriteLayoutImageExplanation(image, out);
        fields = LayoutImageFields(image);
    }
    RecordField("file", request.file.string());
    RecordField("kind", request.assignments ? "assignments" : "layout");
    for (auto& [name, value] : fields.items()) {
        RecordField(name, value);
    }
    // A readable but damaged file still records its fields and exits 1.
    return valid ? 0 : 1;
}

}  // namespace lumora
