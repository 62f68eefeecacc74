#pragma once

#include <ostream>
#include <string_view>

#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "firmware/image_name.h"

namespace lumora {

// After a finished update: waits for the keyboard to answer again and reads
// the identities (WaitForIdentities, keyboard_return.h), then checks that the
// module reports identityText. False with the reason on err.
bool VerifyIdentity(DeviceLink& link, ImageModule module, std::string_view identityText,
                    const ProcedureControl& control, std::ostream& out, std::ostream& err);

}  // namespace lumora
