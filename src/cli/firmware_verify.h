#pragma once

#include <chrono>
#include <ostream>
#include <string_view>

#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "firmware/image_name.h"

namespace lumora {

// How long --verify waits, from the finish, for the keyboard to answer again.
inline constexpr std::chrono::seconds kVerifyWait{40};

// After a finished update: waits for the keyboard to put the image in place
// and answer again (finding it, handshaking and waiting until it is ready,
// once a second within kVerifyWait), reads the identities and checks that
// the module reports identityText. False with the reason on err.
bool VerifyIdentity(DeviceLink& link, ImageModule module, std::string_view identityText,
                    const ProcedureControl& control, std::ostream& out, std::ostream& err);

}  // namespace lumora
