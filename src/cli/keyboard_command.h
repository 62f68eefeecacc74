#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/firmware_command.h"
#include "device/device_link.h"
#include "firmware/layout_upload.h"

namespace lumora {

// One lumoractl command that talks to the keyboard after the handshake.
struct KeyboardCommand {
    enum class Kind {
        Count,
        Reset,
        SleepGet,
        SleepSet,
        Version,
        Rename,
        Leave,
        Firmware,
        Layout,
        Profile,
        Probe  // count, sleep time and versions in turn: what a support bundle records
    };
    Kind kind = Kind::Count;
    std::uint32_t milliseconds = 0;  // SleepSet
    DeviceName name{};               // Rename
    FirmwareRequest firmware;        // Firmware: flash or update
    // Layout and Profile: the image is prepared in the key-map store before the
    // keyboard is opened.
    std::optional<std::uint32_t> profileSleepTime;  // Profile: set and read back first
    // Layout and Profile: the image file the keyboards of one run share, written
    // once between them; null: each keyboard's upload writes it.
    std::shared_ptr<LayoutImageFile> layoutFile;
    // Firmware, Layout and Profile: cancelled, the transfer stops at its next
    // report and the waits end. The other commands finish their exchange.
    CancelToken* stop = nullptr;
};

// False with a one-sentence reason in error when the words are no such
// command, or ask for a sleep time outside the dialog's range without force.
bool ParseKeyboardCommand(const std::vector<std::string>& words, bool force,
                          KeyboardCommand& command, std::string& error);

// Runs the command on an open, handshaken link; false with one sentence and
// the link's reason on err when the keyboard refuses or does not answer.
bool RunKeyboardCommand(DeviceLink& link, const KeyboardCommand& command, std::ostream& out,
                        std::ostream& err);

}  // namespace lumora
