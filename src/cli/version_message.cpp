#include "cli/version_message.h"

#include <array>
#include <cstdio>

#include "resources/catalogue_texts.h"

namespace lumora {

namespace {

using Identity = std::array<std::uint8_t, 8>;

// The identities follow each other from byte 4 of the first report on and
// continue at byte 4 of the second.
Identity IdentityAt(const Report& first, const Report& second, std::size_t start) {
    constexpr std::size_t kStreamStart = 4;
    constexpr std::size_t kPerReport = kReportSize - kStreamStart;
    Identity id{};
    for (std::size_t i = 0; i < id.size(); ++i) {
        std::size_t at = start + i;
        id[i] = at < kPerReport ? first[kStreamStart + at] : second[kStreamStart + at - kPerReport];
    }
    return id;
}

// Most significant byte first: id[7] down to id[0].
std::string IdentityText(const Identity& id) {
    std::string text;
    for (auto byte = id.rbegin(); byte != id.rend(); ++byte) {
        char digits[3];
        std::snprintf(digits, sizeof(digits), "%02x", *byte);
        text += digits;
    }
    return text;
}

}  // namespace

std::string VersionMessage(const Report& first, const Report& second) {
    const Identity bluetooth = IdentityAt(first, second, 0);
    const Identity mainboard = IdentityAt(first, second, 8);
    std::string message(CatalogueText(387, Language::English));
    if (bluetooth[0] == 0xFF && bluetooth[7] == 0xFF && mainboard[0] == 0xFF &&
        mainboard[7] == 0xFF) {
        return message + std::string(CatalogueText(388, Language::English));
    }
    return message + "\nBluetooth-" + IdentityText(bluetooth) + "\nMainboard-" +
           IdentityText(mainboard);
}

}  // namespace lumora
