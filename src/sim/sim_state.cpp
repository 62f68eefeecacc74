#include "sim/sim_state.h"

#include <charconv>
#include <span>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/binary_file.h"

namespace lumora {

namespace {

constexpr char kMagic[] = "lumora-sim-state 1";
constexpr char kDigits[] = "0123456789abcdef";

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// A number as exactly `digits` hex digits, most significant first.
std::string HexNumber(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0x0F];
    }
    return text;
}

bool ParseHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.resize(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* first = text.data() + 2 * i;
        auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        if (error != std::errc() || end != first + 2) {
            return false;
        }
    }
    return true;
}

template <typename Number>
bool ParseHexNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseLine(const std::string& key, std::istringstream& rest, SimState& state) {
    std::string value;
    rest >> value;
    if (key == "count") {
        return ParseHexNumber(value, state.count);
    }
    if (key == "sleep-time") {
        return ParseHexNumber(value, state.sleepTime);
    }
    if (key == "bluetooth") {
        return ParseHexNumber(value, state.bluetoothIdentity);
    }
    if (key == "mainboard") {
        return ParseHexNumber(value, state.mainboardIdentity);
    }
    std::vector<std::uint8_t> bytes;
    if (key == "name") {
        if (!ParseHex(value, bytes) || bytes.size() != state.name.size()) {
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), state.name.begin());
        return true;
    }
    if (key == "image") {
        std::uint8_t code = 0;
        std::string data;
        rest >> data;
        if (!ParseHexNumber(value, code) || !ParseHex(data, bytes)) {
            return false;
        }
        state.images[code] = std::move(bytes);
        return true;
    }
    return false;
}

}  // namespace

bool SaveSimState(const std::filesystem::path& path, const SimState& state) {
    std::string text = std::string(kMagic) + "\n";
    text += "count " + HexNumber(state.count, 8) + "\n";
    text += "sleep-time " + HexNumber(state.sleepTime, 8) + "\n";
    text += "name " + Hex(state.name) + "\n";
    text += "bluetooth " + HexNumber(state.bluetoothIdentity, 16) + "\n";
    text += "mainboard " + HexNumber(state.mainboardIdentity, 16) + "\n";
    for (const auto& [code, image] : state.images) {
        text += "image " + HexNumber(code, 2) + " " + Hex(image) + "\n";
    }
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool LoadSimState(const std::filesystem::path& path, SimState& state) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return false;
    }
    std::string text(size, '\0');
    const std::size_t read =
        ReadFileInto(path, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    if (read != size) {
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kMagic) {
        return false;
    }
    SimState loaded = state;
    loaded.images.clear();
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (!key.empty() && !ParseLine(key, words, loaded)) {
            return false;
        }
    }
    state = std::move(loaded);
    return true;
}

}  // namespace lumora
