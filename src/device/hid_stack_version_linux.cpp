#include "device/hid_stack_version.h"

#include <hidapi.h>

namespace lumora {

std::string HidStackVersion() {
    // The library's own answer: the one loaded may be newer than the headers.
    return std::string("hidapi: ") + hid_version_str();
}

}  // namespace lumora
