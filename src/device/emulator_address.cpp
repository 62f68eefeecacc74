#include "device/emulator_address.h"

#include <charconv>

namespace lumora {

namespace {

constexpr std::string_view kLoopbackHost = "127.0.0.1";

}  // namespace

bool ParseEmulatorAddress(std::string_view text, EmulatorAddress& address, std::string& error) {
    address = {};
    if (!text.starts_with(kTcpPrefix)) {
        address.path = text;
        return true;
    }
    const std::string_view hostAndPort = text.substr(kTcpPrefix.size());
    const std::size_t colon = hostAndPort.rfind(':');
    if (colon == std::string_view::npos || hostAndPort.substr(0, colon) != kLoopbackHost) {
        error = std::string(text) +
                ": a keyboard emulator is only reached on this computer, as tcp:127.0.0.1:PORT, "
                "because it lets in whoever connects.";
        return false;
    }
    const std::string_view portText = hostAndPort.substr(colon + 1);
    const char* end = portText.data() + portText.size();
    const auto [stop, problem] = std::from_chars(portText.data(), end, address.port);
    if (portText.empty() || problem != std::errc() || stop != end) {
        error = std::string(text) + ": the port must be a number from 0 to 65535.";
        return false;
    }
    address.tcp = true;
    return true;
}

std::string EmulatorAddressText(const EmulatorAddress& address) {
    if (!address.tcp) {
        return address.path;
    }
    return std::string(kTcpPrefix) + std::string(kLoopbackHost) + ":" +
           std::to_string(address.port);
}

}  // namespace lumora
