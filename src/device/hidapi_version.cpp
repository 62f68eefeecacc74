#include "device/hidapi_version.h"

#include <hidapi.h>

namespace lumora {

std::string HidapiVersion() {
    // The library's own answer: the one loaded may be newer than the headers.
    return hid_version_str();
}

}  // namespace lumora
