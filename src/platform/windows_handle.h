#pragma once

// For the Windows halves only: the classes of the shared headers keep the
// system's handle as an integer, so that no header names a Windows type.
#include <windows.h>

#include <cstdint>

namespace lumora {

inline HANDLE Handle(std::intptr_t file) {
    return reinterpret_cast<HANDLE>(file);
}

inline std::intptr_t HandleNumber(HANDLE file) {
    return reinterpret_cast<std::intptr_t>(file);
}

}  // namespace lumora
