#pragma once

#include <ostream>
#include <string>

#include "cli/keyboard_command.h"
#include "device/device_link.h"

namespace lumora {

// Finds the keyboard, handshakes (a second try when the first fails), runs the
// command and takes leave. device is the --device argument (for the
// messages). Returns the exit status: 0 on success, 1 when the keyboard is
// missing or refuses, with one sentence on err.
int RunKeyboardSession(DeviceLink& link, const std::string& device, const KeyboardCommand& command,
                       std::ostream& out, std::ostream& err);

}  // namespace lumora
