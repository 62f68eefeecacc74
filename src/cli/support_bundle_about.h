#pragma once

#include <string>

namespace lumora {

// about.txt of a support bundle: the versions of lumoractl, the system
// (platform/system_description.h), nlohmann-json and the HID stack, and the
// program folder in use.
std::string SupportBundleAbout();

}  // namespace lumora
