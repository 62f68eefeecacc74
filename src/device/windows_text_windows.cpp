#include "device/windows_text.h"

#include "platform/text_conversion.h"

namespace lumora {

std::string Utf8FromWide(std::wstring_view wide) {
    return Utf16ToUtf8(
        std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t)),
        ByteOrder::Little);
}

std::wstring WideFromUtf8(std::string_view utf8) {
    const std::string utf16 = Utf8ToUtf16(utf8, ByteOrder::Little);
    std::wstring wide(utf16.size() / sizeof(wchar_t), L'\0');
    utf16.copy(reinterpret_cast<char*>(wide.data()), wide.size() * sizeof(wchar_t));
    return wide;
}

std::string WindowsErrorText(DWORD errorCode) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) {
        return "Windows error " + std::to_string(errorCode);
    }
    std::wstring_view words(text, length);
    while (!words.empty() &&
           (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
        words.remove_suffix(1);
    }
    std::string utf8 = Utf8FromWide(words);
    LocalFree(text);
    return utf8;
}

}  // namespace lumora
