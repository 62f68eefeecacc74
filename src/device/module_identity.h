#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/transport.h"

namespace lumora {

// The identity of one firmware module: an 8-byte little-endian value whose
// byte 0 is the low part of the version, bytes 1 to 3 the module type and
// bytes 4 to 7 the high part of the version.
struct ModuleIdentity {
    std::array<std::uint8_t, 8> id{};

    // 16 lowercase hex digits, id[7] down to id[0]: what the user sees.
    std::string IdentityText() const;
    // 10 digits, id[7] to id[4] then id[0]: matched against image file names.
    std::string VersionText() const;
    // 6 digits, id[3] to id[1].
    std::string TypeText() const;
};

// Both modules as the keyboard's two version reports carry them: the
// identity stream is bytes 4 to 16 of the first report followed by bytes 4
// to 16 of the second; the Bluetooth module comes first, then the mainboard.
struct ModuleIdentities {
    ModuleIdentity bluetooth;
    ModuleIdentity mainboard;

    static ModuleIdentities From(const Report& first, const Report& second);
    // The keyboard reports no identity when the first and last bytes of both
    // identities read 0xFF.
    bool Unknown() const;
};

// The version message: header, then either unknownText directly or a
// "Bluetooth-" and a "Mainboard-" line with the identity texts.
std::string VersionMessage(const ModuleIdentities& identities, std::string_view header,
                           std::string_view unknownText);

}  // namespace lumora
