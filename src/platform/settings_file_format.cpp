#include "platform/settings_file_format.h"

#include <algorithm>

namespace lumora {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// The byte order of UTF-16 text without a mark: its ASCII characters put
// their zero byte second (little-endian) or first (big-endian).
std::optional<ByteOrder> GuessUtf16(std::string_view bytes) {
    std::size_t zerosFirst = 0;
    std::size_t zerosSecond = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            ++(i % 2 == 0 ? zerosFirst : zerosSecond);
        }
    }
    if (zerosFirst == 0 && zerosSecond == 0) {
        return std::nullopt;
    }
    return zerosSecond >= zerosFirst ? ByteOrder::Little : ByteOrder::Big;
}

// Takes the encoding from the front of bytes and returns the text as UTF-8.
std::string DecodeText(std::string_view bytes, IniText& ini) {
    const std::pair<std::string_view, std::optional<ByteOrder>> marks[] = {
        {kUtf8Bom, std::nullopt},
        {kUtf16LeBom, ByteOrder::Little},
        {kUtf16BeBom, ByteOrder::Big},
    };
    const auto marked = std::ranges::find_if(
        marks, [&](const auto& mark) { return bytes.starts_with(mark.first); });
    if (marked != std::end(marks)) {
        ini.byteOrderMark = marked->first;
        ini.utf16 = marked->second;
        bytes.remove_prefix(marked->first.size());
    } else {
        ini.utf16 = GuessUtf16(bytes);
    }
    return ini.utf16 ? Utf16ToUtf8(bytes, *ini.utf16) : std::string(bytes);
}

}  // namespace

IniText ParseIni(std::string_view bytes) {
    IniText ini;
    const std::string text = DecodeText(bytes, ini);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lineFeed = text.find('\n', start);
        const std::size_t next = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
        IniLine line{text.substr(start, next - start), ""};
        const bool crlf = line.text.ends_with("\r\n");
        if (crlf || line.text.ends_with('\n')) {
            line.ending = crlf ? "\r\n" : "\n";
            line.text.resize(line.text.size() - line.ending.size());
            if (ini.lines.empty()) {
                ini.newline = line.ending;
            }
        }
        ini.lines.push_back(std::move(line));
        start = next;
    }
    return ini;
}

std::string SerialiseIni(const IniText& ini) {
    std::string text;
    for (const IniLine& line : ini.lines) {
        text += line.text;
        text += line.ending;
    }
    return ini.byteOrderMark + (ini.utf16 ? Utf8ToUtf16(text, *ini.utf16) : text);
}

}  // namespace lumora
