// transfer_bench [RUNS [LARGE_RUNS]]
//
// The wall time of a layout upload (RUNS times, default 9: the program's own
// procedure, which writes and reads back layout_config.bin in a temporary
// program folder and sends its 4096 bytes) and a
// 256 KiB firmware image (LARGE_RUNS times, default 3) through the device
// link to the paced simulated keyboard (one report a millisecond each way, as
// a full-speed interrupt endpoint takes and gives them, 1 ms latency), beside
// its bound: every report on the wire, both ways, one millisecond each, plus
// the keyboard's latency before each block's acknowledgement. CPU time is the
// whole process's, keyboard included.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "device/block_transfer.h"
#include "device/timer_slack.h"
#include "firmware/layout_upload.h"
#include "keymap/layout_config.h"
#include "platform/program_folder.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

using Clock = std::chrono::steady_clock;

// Header and its answer, then per block its data reports, trailer and acknowledgement.
std::size_t ReportsOnTheWire(std::size_t size) {
    std::size_t reports = 2;
    for (std::size_t offset = 0; offset < size; offset += kTransferBlockSize) {
        const std::size_t block = std::min(kTransferBlockSize, size - offset);
        reports += (block + kDataPerReport - 1) / kDataPerReport + 2;
    }
    return reports;
}

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
};

// Sends the image on an open link; true when the keyboard accepted it.
using Send = std::function<bool(DeviceLink& link)>;

// One transfer on a fresh keyboard; false when it was not accepted.
bool TransferOnce(const Send& send, Run& run) {
    SimOptions options;
    options.pace = true;
    DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
    link.FindDevice();
    const double cpuStart = CpuMs();
    const Clock::time_point start = Clock::now();
    const bool accepted = send(link);
    run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.cpuMs = CpuMs() - cpuStart;
    return accepted;
}

Send BlocksOf(std::uint8_t code, std::size_t size) {
    return [code, image = std::vector<std::uint8_t>(size, 0x5A)](DeviceLink& link) {
        return TransferBlocks(link, code, image, {}, {}).outcome == TransferOutcome::Accepted;
    };
}

// The upload of the default layout image from a temporary program folder.
Send LayoutUpload() {
    return [](DeviceLink& link) { return UploadLayout(link, {}).finished; };
}

bool Measure(const char* what, std::uint8_t code, std::size_t size, const Send& send, int runs) {
    const SimOptions keyboard;
    const std::size_t blocks = (size + kTransferBlockSize - 1) / kTransferBlockSize;
    const double bound = static_cast<double>(ReportsOnTheWire(size)) +
                         static_cast<double>(blocks) * keyboard.latency.count();
    std::printf("%s, %zu bytes (code 0x%02x), %d runs; bound %.0f ms\n", what, size, code, runs,
                bound);
    std::vector<double> walls;
    std::vector<double> cpuShares;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!TransferOnce(send, run)) {
            std::fprintf(stderr, "The simulated keyboard did not accept the image.\n");
            return false;
        }
        walls.push_back(run.wallMs);
        cpuShares.push_back(100 * run.cpuMs / run.wallMs);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpuShares.begin(), cpuShares.end());
    const double median = walls[walls.size() / 2];
    std::printf(
        "  %.1f ms median (%.1f-%.1f), %.0f%% of the bound's speed, CPU %.1f%% of wall "
        "(%.1f-%.1f)\n",
        median, walls.front(), walls.back(), 100 * bound / median, cpuShares[cpuShares.size() / 2],
        cpuShares.front(), cpuShares.back());
    return true;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int largeRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The simulated keyboard's paced waits run on threads started from this
    // one, which take its timer slack; the default (50 us) would add to each
    // report's slot and be counted against the link.
    lumora::TightenTimerSlack();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("transfer_bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    lumora::SetProgramFolderOverride(folder);
    lumora::RestoreLastConfig();
    const bool ok =
        lumora::PrepareUploadImage("") &&
        lumora::Measure("Layout upload", lumora::CMD_LAYOUT_UPLOAD, lumora::kImageSize,
                        lumora::LayoutUpload(), runs) &&
        lumora::Measure("Firmware image", lumora::CMD_FIRMWARE_SEGMENT1, 256 * 1024,
                        lumora::BlocksOf(lumora::CMD_FIRMWARE_SEGMENT1, 256 * 1024), largeRuns);
    lumora::SetProgramFolderOverride({});
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
