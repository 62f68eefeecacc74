// transfer_bench [RUNS]
//
// The wall time of a 4096-byte layout upload through the device link to the
// paced simulated keyboard (at most one input report a millisecond, 1 ms
// latency), beside its bound: every report on the wire, both ways, one
// millisecond each. The simulated keyboard takes the tool's reports at once;
// a second measure holds them to one a millisecond too, as a full-speed
// interrupt endpoint does.
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "device/block_transfer.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kImageSize = 4096;

// Header and its answer, then per block its data reports, trailer and acknowledgement.
std::size_t ReportsOnTheWire(std::size_t size) {
    std::size_t reports = 2;
    for (std::size_t offset = 0; offset < size; offset += kTransferBlockSize) {
        const std::size_t block = std::min(kTransferBlockSize, size - offset);
        reports += (block + kDataPerReport - 1) / kDataPerReport + 2;
    }
    return reports;
}

// Each write waits for the next millisecond slot after the previous one.
class PacedWrites : public HidConnection {
public:
    explicit PacedWrites(std::unique_ptr<HidConnection> inner) : m_inner(std::move(inner)) {}
    IoResult Write(const Report& report) override {
        std::this_thread::sleep_until(m_nextSlot);
        m_nextSlot = std::max(Clock::now(), m_nextSlot) + std::chrono::milliseconds(1);
        return m_inner->Write(report);
    }
    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        return m_inner->Read(report, timeout);
    }
    void Interrupt() override { m_inner->Interrupt(); }

private:
    std::unique_ptr<HidConnection> m_inner;
    Clock::time_point m_nextSlot = Clock::now();
};

class PacedWritesTransport : public HidTransport {
public:
    explicit PacedWritesTransport(std::unique_ptr<HidTransport> inner)
        : m_inner(std::move(inner)) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return m_inner->Enumerate(); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        return std::make_unique<PacedWrites>(m_inner->Open(path));
    }
    bool SharedAcrossProcesses() const override { return false; }

private:
    std::unique_ptr<HidTransport> m_inner;
};

// One transfer on a fresh keyboard; false when it was not accepted.
bool TransferOnce(const std::vector<std::uint8_t>& image, bool pacedWrites, double& ms) {
    SimOptions options;
    options.pace = true;
    std::unique_ptr<HidTransport> transport =
        MakeSimulatedTransport(std::make_shared<SimKeyboard>(options));
    if (pacedWrites) {
        transport = std::make_unique<PacedWritesTransport>(std::move(transport));
    }
    DeviceLink link(std::move(transport));
    link.FindDevice();
    const Clock::time_point start = Clock::now();
    const TransferResult result = TransferBlocks(link, CMD_LAYOUT_UPLOAD, image, {}, {});
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return result.outcome == TransferOutcome::Accepted;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::vector<std::uint8_t> image(lumora::kImageSize, 0x5A);
    const double bound = static_cast<double>(lumora::ReportsOnTheWire(image.size()));
    // The paced writes sleep on this thread; the default timer slack (50 us)
    // would add to each of the 261 and be counted against the link.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::printf("%zu-byte transfer, %d runs; bound %.0f ms\n", image.size(), runs, bound);
    for (bool pacedWrites : {false, true}) {
        std::vector<double> times(runs);
        for (double& ms : times) {
            if (!lumora::TransferOnce(image, pacedWrites, ms)) {
                std::fprintf(stderr, "The simulated keyboard did not accept the image.\n");
                return 1;
            }
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%-24s %6.1f ms median (%.1f-%.1f), %.2f of the bound\n",
                    pacedWrites ? "writes 1/ms as well:" : "keyboard's reports 1/ms:", median,
                    times.front(), times.back(), median / bound);
    }
    return 0;
}
