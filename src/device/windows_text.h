#pragma once

// Text conversions for the Windows halves of the device layer, where wchar_t
// holds UTF-16 and the program's own text is UTF-8.

#include <windows.h>

#include <string>
#include <string_view>

namespace lumora {

std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

// The system's words for an error code (GetLastError), without the line
// break that ends them.
std::string WindowsErrorText(DWORD errorCode);

}  // namespace lumora
