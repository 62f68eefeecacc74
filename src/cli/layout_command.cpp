/*
 * Handles the layout commands: parsing `layout list` and `layout upload` words into a
 * LayoutRequest, printing the layouts, preparing the image without the keyboard, and sending it.
 * PrepareLayoutUpload restores the saved state under the program-folder lock, applies the layout,
 * assignments and name, and either writes a dry-run file or saves the assignments and layout
 * index. RunLayoutUpload reads the name from g_layoutImage, so the image must be prepared first in
 * the same process. Usage mistakes come back as one sentence in error; run failures go to err with
 * a recorded reason.
 */
#include "cli/layout_command.h"

#include <algorithm>

#include "cli/command_fields.h"
#include "cli/failure_sentence.h"
#include "cli/result_fields.h"
#include "cli/version_command.h"
#include "device/device_name_check.h"
#include "firmware/image_search.h"
#include "firmware/layout_upload.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_config.h"
#include "keymap/layout_names.h"
#include "keymap/layout_setting.h"
#include "platform/binary_file.h"
#include "platform/one_line_value.h"
#include "platform/program_folder.h"
#include "platform/program_folder_lock.h"
#include "resources/catalogue_sentence.h"

namespace lumora {

namespace {

std::string LayoutNames() {
    std::string names;
    for (int index = 0; index < LayoutCount(); ++index) {
        // Index 0 gets no separator, so the result reads "first, second, third" in index order.
        names += (index == 0 ? "" : ", ") + std::string(LayoutName(index));
    }
    return names;
}

// The value after an option; false when it is missing.
// The name as it travels: the bytes up to the first zero.
std::string NameText(const DeviceName& name) {
    // Without a zero byte the whole array is the name.
    const auto end = std::ranges::find(name, 0);
    return {name.begin(), end};
}

bool TakeValue(const std::vector<std::string>& words, std::size_t& at, std::string& value) {
    // The value must follow the option. For example, {"layout", "upload", "--layout", "X"} with at
    // 2 gives value "X" and leaves at at 3, so the loop's ++at moves past the value.
    if (at + 1 >= words.size()) {
        return false;
    }
    value = words[++at];
    return true;
}

bool ParseUploadOptions(const std::vector<std::string>& words, LayoutRequest& request,
                        std::string& error) {
    // Starts at 2 to skip "layout upload"; with no options the request stays empty and is valid.
    for (std::size_t at = 2; at < words.size(); ++at) {
        const std::string& option = words[at];
        std::string value;
        // Every option takes a value, including --dry-run, whose value is the output file.
        if (option != "--layout" && option != "--name" && option != "--dry-run" &&
            option != "--assign") {
            error = "Unknown option '" + InputExcerpt(option) +
                    "' for layout upload; see lumoractl --help.";
            return false;
        }
        if (!TakeValue(words, at, value)) {
            error = option + " needs a value; see lumoractl --help.";
            return false;
        }
        // A repeated --layout, --name or --dry-run keeps its last value, while each --assign is
        // appended.
        if (option == "--layout") {
            const int index = LayoutIndexOf(value);
            if (index < 0) {
                error = "Unknown layout '" + InputExcerpt(value) + "'; the layouts are " +
                        LayoutNames() + ".";
                return false;
            }
            request.layoutIndex = index;
        } else if (option == "--name") {
            if (const DeviceNameCheck check = CheckDeviceName(value);
                check.problem != DeviceNameCheck::Problem::None) {
                error = "--name: " + DeviceNameRefusal(check);
                return false;
            }
            request.name = value;
        } else if (option == "--assign") {
            KeyAssignmentOption assignment;
            if (!ParseKeyAssignmentOption(value, assignment, error)) {
                return false;
            }
            request.assignments.push_back(assignment);
        } else {
            // Only --dry-run is left in this branch; the text becomes the image path.
            request.dryRun = value;
        }
    }
    return true;
}

}  // namespace

bool ParseLayoutCommand(const std::vector<std::string>& words, LayoutRequest& request,
                        std::string& error) {
    // "list" counts only when it is the last word; "layout list x" ends at the usage sentence.
    if (words.size() == 2 && words[1] == "list") {
        request.list = true;
        return true;
    }
    if (words.size() >= 2 && words[1] == "upload") {
        return ParseUploadOptions(words, request, error);
    }
    error = "layout needs 'list' or 'upload'; see lumoractl --help.";
    return false;
}

void PrintLayouts(std::ostream& out) {
    for (int index = 0; index < LayoutCount(); ++index) {
        out << index << ' ' << LayoutName(index) << '\n';
    }
    RecordField("layouts", LayoutListFields());
}

int PrepareLayoutUpload(const LayoutRequest& request, std::ostream& out, std::ostream& err) {
    // Exit status for a refused assignment, distinct from 1 for every other failure.
    constexpr int kRefused = 2;
    // From reading the saved state to writing the changed one back.
    const ProgramFolderLock lock;
    // Holding the lock until return, including every early return, keeps another process from
    // changing the saved state between this read and the writes below.
    const SavedLayoutConfig saved = RestoreLastConfig();
    // Without --layout the saved layout index is used.
    const int layoutIndex = request.layoutIndex.value_or(saved.layoutIndex);
    ApplyLayout(layoutIndex);
    // Assignments apply after the layout is selected and in the order given. The first refused one
    // returns 2, and the rest are never applied.
    for (const KeyAssignmentOption& assignment : request.assignments) {
        if (!ApplyKeyAssignmentOption(assignment, err)) {
            return kRefused;
        }
    }
    // Without --name the saved device name goes into the image.
    if (!PrepareUploadImage(request.name.value_or(saved.deviceName))) {
        err << CatalogueSentence(kMessageTooManyCharacters, "") << '\n';
        return 1;
    }
    // A dry run returns here, before the assignment and layout-index saves, so the program folder
    // is not changed.
    if (!request.dryRun.empty()) {
        if (!WriteFileAtomically(request.dryRun, g_layoutImage)) {
            err << "The image file " << request.dryRun.string() << " cannot be written.\n";
            return 1;
        }
        out << "Wrote the " << LayoutName(layoutIndex) << " layout image to "
            << request.dryRun.string() << "; nothing was sent.\n";
        RecordField("file", request.dryRun.string());
        RecordField("layout", std::string(LayoutName(layoutIndex)));
        return 0;
    }
    // Assignments are saved only when some were given, and before the layout index, so a failed
    // save leaves the index unchanged too.
    if (!request.assignments.empty() && !SaveAssignments()) {
        err << "The assignment file " << ProgramFile(kAssignmentFileName).string()
            << " cannot be written; nothing was sent.\n";
        return 1;
    }
    StoreLayoutIndex(layoutIndex);
    return 0;
}

bool RunLayoutUpload(DeviceLink& link, CancelToken* stop, LayoutImageFile* file, std::ostream& out,
                     std::ostream& err) {
    // Only cancellation is passed on; pause stays empty.
    const ProcedureControl control{.cancel = stop, .pause = {}};
    ModuleIdentities identities;
    if (!ReadIdentities(link, control, identities, err)) {
        return false;
    }
    // Unknown identities give an empty type, which IsLayoutMainboard then judges.
    const std::string type =
        identities.Unknown() ? std::string() : KeyboardTexts::From(identities).mainboard.type;
    if (!IsLayoutMainboard(type)) {
        err << CatalogueSentence(kMessageTypeMismatch, "") << '\n';
        RecordReason(FailureReason::Refused);
        return false;
    }
    // The link gets the name encoded in the prepared image, not the request text.
    link.setDeviceName(ImageNameField(g_layoutImage));
    const LayoutUploadResult result =
        file != nullptr ? UploadLayout(link, *file, control) : UploadLayout(link, control);
    if (!result.finished) {
        // A stop gets the stopped-transfer sentence, a catalogue message its own sentence, and
        // message 0 means the upload never started, so the link reason is used.
        err << (result.message == kMessageStopped
                    ? StoppedTransferSentence("layout", result.argument)
                : result.message != 0
                    ? CatalogueSentence(result.message, result.argument)
                    : FailureSentence("Starting the layout upload", result.reason))
            << '\n';
        return false;
    }
    // A failed rename is only a warning; the image was accepted, so the result is still true.
    if (result.renameFailed) {
        err << "Warning: " << FailureSentence("renaming the keyboard", result.renameReason)
            << " The layout image carries the name \"" << NameText(ImageNameField(g_layoutImage))
            << "\" all the same.\n";
    }
    out << "The keyboard accepted the layout image.\n";
    RecordField("layoutAccepted", true);
    return true;
}

}  // namespace lumora
