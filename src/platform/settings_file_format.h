#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_conversion.h"

namespace lumora {

// One line of a settings file as UTF-8 text, and the line break that ended it
// in the file ("" for a last line without one).
struct IniLine {
    std::string text;
    std::string ending;
};

// A settings file as lines, with what is needed to write it back in the form
// it came in: its byte-order mark and its encoding (narrow text is kept byte
// for byte; UTF-16 is recognised by its mark or, without one, by its zero
// bytes, since a narrow settings file holds none).
struct IniText {
    std::vector<IniLine> lines;
    std::string byteOrderMark;
    std::optional<ByteOrder> utf16;
    std::string newline = "\n";  // for added lines: the file's first line break
};

IniText ParseIni(std::string_view bytes);
std::string SerialiseIni(const IniText& ini);

}  // namespace lumora
