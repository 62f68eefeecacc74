#include "platform/system_description.h"

#include <windows.h>

#include <filesystem>

namespace lumora {
namespace {

using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);

std::string Utf8(const std::wstring& text) {
    const std::u8string utf8 = std::filesystem::path(text).u8string();
    return std::string(utf8.begin(), utf8.end());
}

// RtlGetVersion tells the true version; GetVersionExW tells an unmanifested
// program 6.2 whatever the system is.
bool TrueVersion(OSVERSIONINFOW& version) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const FARPROC found = ntdll == nullptr ? nullptr : GetProcAddress(ntdll, "RtlGetVersion");
    if (found == nullptr) {
        return false;
    }
    // Through void(*)(), the one function type any other converts to quietly.
    const auto call = reinterpret_cast<RtlGetVersionCall>(reinterpret_cast<void (*)()>(found));
    version.dwOSVersionInfoSize = sizeof(version);
    return call(&version) == 0;
}

const char* Architecture() {
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    switch (system.wProcessorArchitecture) {
        case PROCESSOR_ARCHITECTURE_AMD64:
            return "x86_64";
        case PROCESSOR_ARCHITECTURE_ARM64:
            return "aarch64";
        case PROCESSOR_ARCHITECTURE_INTEL:
            return "i686";
        default:
            return "unknown";
    }
}

}  // namespace

// ProductName of the registry's CurrentVersion key, as the system's own
// "About" shows it.
std::string SystemName() {
    wchar_t name[256] = {};
    DWORD size = sizeof(name);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                     L"ProductName", RRF_RT_REG_SZ, nullptr, name, &size) != ERROR_SUCCESS) {
        return "Windows (no product name)";
    }
    return Utf8(name);
}

std::string KernelName() {
    OSVERSIONINFOW version{};
    if (!TrueVersion(version)) {
        return "unknown";
    }
    return "Windows_NT " + std::to_string(version.dwMajorVersion) + "." +
           std::to_string(version.dwMinorVersion) + " " + std::to_string(version.dwBuildNumber) +
           " " + Architecture();
}

}  // namespace lumora
