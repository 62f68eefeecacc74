#pragma once

#include <ostream>

#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "device/module_identity.h"

namespace lumora {

// On an open, handshaken link: waits until the keyboard reports ready and
// reads the identities of its two modules. False, with one sentence on err,
// when the keyboard never reports ready or does not answer the version
// request. The identities are the result's "modules" field (--json).
bool ReadIdentities(DeviceLink& link, const ProcedureControl& control, ModuleIdentities& identities,
                    std::ostream& err);

// ReadIdentities, then prints the version message.
bool RunVersion(DeviceLink& link, std::ostream& out, std::ostream& err);

}  // namespace lumora
