#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "platform/process_id.h"
#include "platform/program_folder_choice.h"

namespace lumora {

const char* const kUserFolderName = "Lumora";

// %LOCALAPPDATA% as the environment gives it (so that a test may point it
// elsewhere), else as the shell knows it.
std::filesystem::path UserSettingsHome() {
    if (const wchar_t* variable = _wgetenv(L"LOCALAPPDATA"); variable != nullptr) {
        if (std::filesystem::path folder(variable); folder.is_absolute()) {
            return folder;
        }
    }
    PWSTR known = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) {
        folder = known;
    }
    CoTaskMemFree(known);
    return folder;
}

// A folder's read-only attribute says nothing about who may write in it, so
// a file is made there and goes again when its handle closes.
bool FolderIsWritable(const std::filesystem::path& folder) {
    const std::filesystem::path probe =
        folder / (".lumora-writable-" + std::to_string(CurrentProcessId()));
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_EXISTS;
    }
    CloseHandle(file);
    return true;
}

bool MakeUserFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

}  // namespace lumora
