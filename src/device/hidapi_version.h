#pragma once

#include <string>

namespace lumora {

// The version of the hidapi library this process runs with ("0.13.1").
std::string HidapiVersion();

}  // namespace lumora
