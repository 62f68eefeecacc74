#pragma once

#include <memory>

#include "device/transport.h"

namespace lumora {

// Real keyboards through hidapi's hidraw backend. Interface paths are hidraw
// device nodes such as /dev/hidraw3.
std::unique_ptr<HidTransport> MakeHidapiTransport();

}  // namespace lumora
