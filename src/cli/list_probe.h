#pragma once

#include <cstdint>

#include "cli/keyboard_session.h"
#include "device/module_identity.h"

namespace lumora {

// What `list --details` reads from a keyboard.
struct KeyboardDetails {
    float touchCount = 0;
    std::uint32_t sleepTime = 0;
    ModuleIdentities identities;
};

// The session work that reads the touch count, the sleep time and both module
// identities into details, through the procedures every command uses; the
// first that fails ends it with its reason.
SessionWork ProbeWork(KeyboardDetails& details);

}  // namespace lumora
