#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "device/cancel_token.h"
#include "device/device_link.h"

namespace lumora {

// `flash FILE [--force] [--verify]` and `update --auto [DIR] [--force] [--verify]`.
struct FirmwareRequest {
    bool automatic = false;      // update --auto
    std::filesystem::path path;  // the image, or the folder (empty: the program folder)
    // Send an image made for another module type (flash), or one larger than
    // kLargeImageBytes (flash, update).
    bool force = false;
    bool verify = false;        // read the identities again after the finish
    bool progressLine = false;  // standard output is a terminal
    Pause pause;                // how waits pass; empty: they sleep (tests pass their own)
};

// The words from "flash" or "update" on; force is the --force given before
// the command. False with a one-sentence reason in error for a usage mistake.
bool ParseFirmwareCommand(const std::vector<std::string>& words, bool force,
                          FirmwareRequest& request, std::string& error);

// On an open, handshaken link: waits until the keyboard is ready, reads its
// identities and sends the image (for update: the one image that the search
// of the folder chose, after printing each name's decision). True only when
// the keyboard accepted the last block and, with verify, the module then
// reports the image's identity; an update that finds nothing newer is true.
// Otherwise one sentence on err.
// A cancelled stop ends the transfer at its next report and any wait at once.
bool RunFirmwareCommand(DeviceLink& link, const FirmwareRequest& request, CancelToken* stop,
                        std::ostream& out, std::ostream& err);

}  // namespace lumora
