#include "firmware/image_name.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "device/report_frame.h"

namespace lumora {

namespace {

constexpr std::string_view kBluetoothPrefix = "segment1";
constexpr std::string_view kMainboardPrefix = "segment2";
constexpr std::size_t kIdentityAt = 9;
constexpr std::size_t kIdentityLength = 16;
constexpr std::size_t kTypeAt = 17;
constexpr std::size_t kTypeLength = 6;
constexpr std::size_t kLowVersionAt = 23;

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<ImageModule> ModuleOfName(std::string_view name) {
    if (name.starts_with(kBluetoothPrefix)) {
        return ImageModule::Bluetooth;
    }
    if (name.starts_with(kMainboardPrefix)) {
        return ImageModule::Mainboard;
    }
    return std::nullopt;
}

std::uint8_t TransferCodeOf(ImageModule module) {
    return module == ImageModule::Bluetooth ? CMD_FIRMWARE_SEGMENT1 : CMD_FIRMWARE_SEGMENT2;
}

const char* ModuleName(ImageModule module) {
    return module == ImageModule::Bluetooth ? "Bluetooth module" : "mainboard";
}

std::string_view TypeOfName(std::string_view name) {
    return name.size() < kTypeAt + kTypeLength ? std::string_view{}
                                               : name.substr(kTypeAt, kTypeLength);
}

std::string VersionOfName(std::string_view name) {
    if (name.size() < kIdentityAt + kIdentityLength) {
        return {};
    }
    return std::string(name.substr(kIdentityAt, kTypeAt - kIdentityAt)) +
           std::string(name.substr(kLowVersionAt, 2));
}

std::optional<std::string_view> IdentityOfName(std::string_view name) {
    if (name.size() < kIdentityAt + kIdentityLength) {
        return std::nullopt;
    }
    const std::string_view identity = name.substr(kIdentityAt, kIdentityLength);
    if (!std::ranges::all_of(identity,
                             [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    return identity;
}

std::uint32_t VersionNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // Counted in 64 bits and stopped just beyond the range, so that any
    // number of digits clamps.
    constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 2;
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = std::min(kBeyond, value * 10 + (text[at] - '0'));
    }
    value = std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN),
                       static_cast<long long>(INT_MAX));
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

}  // namespace lumora
