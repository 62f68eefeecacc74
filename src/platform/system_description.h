#pragma once

#include <string>

namespace lumora {

// How the system describes itself, for support bundles.

// Its name and version: PRETTY_NAME of os-release on Linux, the product name
// on Windows.
std::string SystemName();

// The kernel's name, release, build and the machine's architecture.
std::string KernelName();

}  // namespace lumora
