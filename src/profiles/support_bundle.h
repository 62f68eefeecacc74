#pragma once

#include <filesystem>
#include <string>

namespace lumora {

// What the program that writes a support bundle gathers itself.
struct SupportBundleInputs {
    std::string about;       // about.txt: the versions of the program and the system
    std::string inventory;   // list.txt: the keyboards as the program lists them
    std::string probeTrace;  // the wire trace of a probe of the keyboard, handshake text hidden
    std::string probeNotes;  // what the probe printed, one note a line
};

// Writes target as a gzip-compressed tar for a problem report: about.txt,
// list.txt, udev.txt (the udev rule), app.ini without the handshake text,
// bt_info.bin and layout_config.bin when present, and trace.txt, the probe's
// trace with each line of its notes after it as a "# " comment. The file is
// replaced atomically. False when it cannot be written.
bool WriteSupportBundle(const std::filesystem::path& target, const SupportBundleInputs& inputs);

}  // namespace lumora
