#include "device/hid_stack_version.h"

#include <windows.h>

#include <string>
#include <vector>

namespace lumora {

namespace {

// The file version of the module this process loaded from path, such as
// "10.0.19041.1"; empty when the module has no version resource.
std::string FileVersion(const wchar_t* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionLS));
}

}  // namespace

std::string HidStackVersion() {
    // hid.dll is loaded with the program, which imports it; its version is the
    // system's HID class support that keyboards are reached through.
    wchar_t path[MAX_PATH] = {};
    const HMODULE module = GetModuleHandleW(L"hid.dll");
    const DWORD length = module == nullptr ? 0 : GetModuleFileNameW(module, path, MAX_PATH);
    const std::string version = length == 0 || length == MAX_PATH ? "" : FileVersion(path);
    return "hid.dll: " + (version.empty() ? std::string("unknown") : version);
}

}  // namespace lumora
