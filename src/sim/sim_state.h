#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace lumora {

// What the simulated keyboard remembers between runs.
struct SimState {
    std::uint32_t count = 0;
    std::uint32_t sleepTime = 0;
    std::array<std::uint8_t, 16> name{};
    std::uint64_t bluetoothIdentity = 0;
    std::uint64_t mainboardIdentity = 0;
    // The last accepted image per transfer code (0x12, 0x13, 0x14).
    std::map<std::uint8_t, std::vector<std::uint8_t>> images;

    bool operator==(const SimState&) const = default;
};

// The state file is text, one "key value" line each, numbers and bytes in
// hexadecimal:
//   lumora-sim-state 1
//   count 0000a0f3
//   sleep-time 000493e0
//   name 4c756d6f726100000000000000000000
//   bluetooth 0001020342540107
//   mainboard 000102034501a20a
//   image 14 <the image bytes as hex pairs>      (one line per stored image)
// Written atomically. Loading fails, leaving state untouched, on any line it
// does not understand.
bool SaveSimState(const std::filesystem::path& path, const SimState& state);
bool LoadSimState(const std::filesystem::path& path, SimState& state);

}  // namespace lumora
