#include "device/device_name_check.h"

#include <algorithm>

namespace lumora {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the UTF-8 character that starts at text[at]; 0 when they are
// malformed.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t next = at + 1; next < at + length; ++next) {
        if (!IsContinuation(static_cast<unsigned char>(text[next]))) {
            return 0;
        }
    }
    return length;
}

// C0 controls (NUL and the line breaks among them), DEL and the C1 controls
// U+0080 to U+009F.
bool IsControlCharacter(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    return lead < 0x20 || lead == 0x7F ||
           (lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
}

}  // namespace

DeviceNameCheck CheckDeviceName(std::string_view utf8) {
    DeviceNameCheck check{.bytes = utf8.size()};
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = CharacterLength(utf8, at);
        ++characters;
        if (length == 0 || IsControlCharacter(utf8.substr(at, length))) {
            check.problem = DeviceNameCheck::Problem::Unprintable;
            check.position = static_cast<int>(characters);
            return check;
        }
        at += length;
    }
    if (characters > kDeviceNameLength) {
        check.problem = DeviceNameCheck::Problem::TooManyCharacters;
    } else if (utf8.size() > kDeviceNameLength) {
        check.problem = DeviceNameCheck::Problem::TooManyBytes;
    }
    return check;
}

std::string DeviceNameRefusal(const DeviceNameCheck& check) {
    switch (check.problem) {
        case DeviceNameCheck::Problem::None:
            return {};
        case DeviceNameCheck::Problem::TooManyCharacters:
            return "The name must have 1 to 16 characters.";
        case DeviceNameCheck::Problem::TooManyBytes:
            return "The name takes " + std::to_string(check.bytes) +
                   " bytes in UTF-8; the keyboard keeps at most 16.";
        case DeviceNameCheck::Problem::Unprintable:
            return "Character " + std::to_string(check.position) +
                   " of the name is not printable (a line break, another control character or "
                   "NUL); a name takes printable characters only.";
    }
    return {};
}

DeviceName DeviceNameBytes(std::string_view checkedName) {
    DeviceName name{};
    std::ranges::copy(checkedName.substr(0, name.size()), name.begin());
    return name;
}

}  // namespace lumora
