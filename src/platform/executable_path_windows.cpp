#include "platform/executable_path.h"

#include <windows.h>

#include <string>

namespace lumora {

// GetModuleFileNameW cuts the name to the buffer without saying how long it
// is, so the buffer grows until the name fits; paths may be longer than MAX_PATH.
std::filesystem::path ExecutablePath() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace lumora
