#pragma once

#include <ostream>
#include <string>

#include "device/transport.h"

namespace lumora {

// `lumoractl list`: prints the path of every attached keyboard (only the one
// at pathFilter when that is set); keyboards this user may not open are named
// on err with the fix. Exit status 0 when at least one can be used, else 1.
int RunList(HidTransport& transport, const std::string& pathFilter, std::ostream& out,
            std::ostream& err);

}  // namespace lumora
