#include "device/module_identity.h"

#include <cstdio>
#include <initializer_list>

namespace lumora {

namespace {

constexpr std::size_t kStreamStart = 4;
constexpr std::size_t kPerReport = kReportSize - kStreamStart;
constexpr std::size_t kMainboardStart = 8;

std::string HexOf(const ModuleIdentity& identity, std::initializer_list<std::size_t> indices) {
    std::string text;
    for (std::size_t index : indices) {
        char digits[3];
        std::snprintf(digits, sizeof(digits), "%02x", identity.id[index]);
        text += digits;
    }
    return text;
}

ModuleIdentity IdentityAt(const Report& first, const Report& second, std::size_t start) {
    ModuleIdentity identity;
    for (std::size_t i = 0; i < identity.id.size(); ++i) {
        const std::size_t at = start + i;
        identity.id[i] =
            at < kPerReport ? first[kStreamStart + at] : second[kStreamStart + at - kPerReport];
    }
    return identity;
}

}  // namespace

std::string ModuleIdentity::IdentityText() const {
    return HexOf(*this, {7, 6, 5, 4, 3, 2, 1, 0});
}

std::string ModuleIdentity::VersionText() const {
    return HexOf(*this, {7, 6, 5, 4, 0});
}

std::string ModuleIdentity::TypeText() const {
    return HexOf(*this, {3, 2, 1});
}

ModuleIdentities ModuleIdentities::From(const Report& first, const Report& second) {
    return {IdentityAt(first, second, 0), IdentityAt(first, second, kMainboardStart)};
}

bool ModuleIdentities::Unknown() const {
    return bluetooth.id[0] == 0xFF && bluetooth.id[7] == 0xFF && mainboard.id[0] == 0xFF &&
           mainboard.id[7] == 0xFF;
}

std::string VersionMessage(const ModuleIdentities& identities, std::string_view header,
                           std::string_view unknownText) {
    std::string message(header);
    if (identities.Unknown()) {
        return message + std::string(unknownText);
    }
    return message + "\nBluetooth-" + identities.bluetooth.IdentityText() + "\nMainboard-" +
           identities.mainboard.IdentityText();
}

}  // namespace lumora
