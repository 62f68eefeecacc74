// Feeds arbitrary bytes to the simulated keyboard's state file reader. What it
// accepts must save and load again to the very same state; what it refuses
// must leave the state untouched.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_folder.h"
#include "sim/sim_state.h"

namespace {

std::filesystem::path g_input;
std::filesystem::path g_saved;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A state with every field set, so that a line the reader skips shows.
lumora::SimState Sample() {
    lumora::SimState state;
    state.count = 0x0102;
    state.sleepTime = 300000;
    state.name = {'L', 'u', 'm', 'o', 'r', 'a'};
    state.bluetoothIdentity = 0x0001020342540107;
    state.mainboardIdentity = 0x000102034501a20a;
    state.images[0x14] = {1, 2, 3};
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path folder = lumora::fuzz::MakeFuzzFolder();
    g_input = folder / "input.state";
    g_saved = folder / "saved.state";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(g_input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    lumora::SimState loaded = Sample();
    if (!lumora::LoadSimState(g_input, loaded)) {
        Check(loaded == Sample());
        return 0;
    }
    lumora::SimState again;
    Check(lumora::SaveSimState(g_saved, loaded) && lumora::LoadSimState(g_saved, again));
    Check(again == loaded);
    return 0;
}
