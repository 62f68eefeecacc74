#pragma once

#include <chrono>

#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "device/module_identity.h"

namespace lumora {

// How long the keyboard has, from the finish of an update, to answer again.
inline constexpr std::chrono::seconds kKeyboardReturnWait{40};

// After a finished update: waits for the keyboard to put the image in place and
// answer again, then reads the module identities. The keyboard may vanish
// meanwhile, so after kFinishDelay each try, once a second within
// kKeyboardReturnWait, finds it, handshakes, waits until it is ready and reads the
// identities. False when no try succeeded in time or the wait was cancelled; the
// reasons of failed tries are of no interest.
bool WaitForIdentities(DeviceLink& link, const ProcedureControl& control,
                       ModuleIdentities& identities);

}  // namespace lumora
