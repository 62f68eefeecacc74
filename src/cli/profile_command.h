#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/cancel_token.h"
#include "device/device_link.h"
#include "firmware/layout_upload.h"

namespace lumora {

// `profile export FILE [--sleep MS]`, `profile show FILE` and
// `profile apply FILE [--name TEXT]`.
struct ProfileRequest {
    enum class Action { Export, Show, Apply };
    Action action = Action::Show;
    std::filesystem::path file;
    std::optional<std::uint32_t> sleepTime;  // export
    std::optional<std::string> name;         // apply
    bool force = false;  // a sleep time outside the dialog's range (export and apply)
};

// The words from "profile" on. False with a one-sentence reason in error.
bool ParseProfileCommand(const std::vector<std::string>& words, ProfileRequest& request,
                         std::string& error);

// Export and show, which need no keyboard; and apply's part before any
// keyboard: reads and checks the profile, puts it into the key-map store and
// saves the program folder's files as the dialog's OK would. On success for
// apply, sleepTime is the profile's sleep time. A sleep time is checked as
// sleep set checks it. Returns the exit status: 0, 1 when a file cannot be
// read or written, 2 when the profile is refused (nothing is then sent to any
// keyboard).
int RunProfileWithoutKeyboard(const ProfileRequest& request, std::ostream& out, std::ostream& err,
                              std::optional<std::uint32_t>& sleepTime);

// apply on one open, handshaken keyboard: sets the sleep time and reads it
// back (when the profile has one), then uploads name, layout and
// assignments. True only when the keyboard confirmed every step. A cancelled
// stop ends the upload at its next report. The image file is as for
// RunLayoutUpload.
bool ApplyProfileToKeyboard(DeviceLink& link, std::optional<std::uint32_t> sleepTime,
                            CancelToken* stop, LayoutImageFile* layoutFile, std::ostream& out,
                            std::ostream& err);

}  // namespace lumora
