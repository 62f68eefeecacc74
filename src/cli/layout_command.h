#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/key_assignment_option.h"
#include "device/cancel_token.h"
#include "device/device_link.h"
#include "firmware/layout_upload.h"

namespace lumora {

// `layout list` and
// `layout upload [--layout NAME] [--name TEXT] [--assign KEY=WHAT]... [--dry-run FILE]`.
struct LayoutRequest {
    bool list = false;
    std::optional<int> layoutIndex;  // --layout, by its exact name
    std::optional<std::string> name;
    std::filesystem::path dryRun;                  // the image goes here instead of to the keyboard
    std::vector<KeyAssignmentOption> assignments;  // in the order given
};

// The words from "layout" on. False with a one-sentence reason in error for a
// usage mistake; an unknown layout name lists the names.
bool ParseLayoutCommand(const std::vector<std::string>& words, LayoutRequest& request,
                        std::string& error);

// Each layout with its position, one per line.
void PrintLayouts(std::ostream& out);

// What the Firmware/Layout dialog does from its opening to its OK, without
// the keyboard: restores the saved state from the program folder, selects the
// layout, gives the keys their assignments and the name when given, and
// encodes the image. Without a dry run it then saves the assignment records
// (as closing the keyboard picture does) and the layout index (as OK does);
// with one it writes the image to that file and changes nothing in the
// program folder. Returns the exit status: 0, 2 for a refused assignment, 1
// for any other failure, with one sentence on err.
int PrepareLayoutUpload(const LayoutRequest& request, std::ostream& out, std::ostream& err);

// The upload on an open, handshaken link: waits until the keyboard is ready,
// checks the mainboard type, sends the name when one is set and the image.
// True only when the keyboard accepted the last block. A cancelled stop ends
// the upload at its next report. The image file is file's (layout_upload.h),
// or written for this upload alone when file is null.
bool RunLayoutUpload(DeviceLink& link, CancelToken* stop, LayoutImageFile* file, std::ostream& out,
                     std::ostream& err);

}  // namespace lumora
