// Exchanges per second and CPU time per exchange of the device link against
// the simulated keyboard, beside a reference whose waits spin.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "device/device_link.h"
#include "device/report_frame.h"
#include "sim/sim_transport.h"
#include "spinning_link.h"

namespace lumora {
namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::shared_ptr<SimKeyboard> Keyboard(std::chrono::milliseconds latency) {
    SimOptions options;
    options.latency = latency;
    return std::make_shared<SimKeyboard>(options);
}

// Runs exchange until the time is up and prints one line of figures.
void Measure(const char* name, std::chrono::milliseconds latency, double seconds,
             const std::function<bool()>& exchange) {
    int done = 0;
    int failed = 0;
    const double cpuStart = CpuSeconds();
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        (exchange() ? done : failed)++;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    const double rate = done / wall;
    std::printf("%-9s %4lld ms %12.0f", name, static_cast<long long>(latency.count()), rate);
    if (latency.count() > 0) {
        const double bound = 1000.0 / static_cast<double>(latency.count());
        std::printf(" %9.0f %9.1f%%", bound, 100.0 * rate / bound);
    } else {
        std::printf(" %9s %10s", "-", "-");
    }
    std::printf(" %14.1f %12.1f%% %7d\n", 1e6 * cpu / done, 100.0 * cpu / wall, failed);
}

void MeasureLink(std::chrono::milliseconds latency, double seconds) {
    auto keyboard = Keyboard(latency);
    DeviceLink link(MakeSimulatedTransport(keyboard));
    link.SetHandshakeFallback(keyboard->Options().handshakeText);
    link.FindDevice();
    if (!link.Handshake()) {
        std::fprintf(stderr, "The simulated keyboard refused the handshake.\n");
        std::exit(1);
    }
    Measure("condition", latency, seconds, [&] { return link.SendPlainCommand(CMD_READ_COUNT); });
}

void MeasureSpinning(std::chrono::milliseconds latency, double seconds) {
    auto keyboard = Keyboard(latency);
    SpinningLink link(MakeSimulatedTransport(keyboard)->Open(kSimInterfacePath));
    const Report command = CommandReport(CMD_READ_COUNT).Build();
    Measure("spinning", latency, seconds, [&] { return link.Exchange(command); });
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    std::printf("%-9s %7s %12s %9s %10s %14s %13s %7s\n", "waits", "latency", "exchanges/s",
                "bound/s", "of bound", "CPU us/exch.", "CPU of wall", "failed");
    for (int latency : {0, 1}) {
        lumora::MeasureLink(std::chrono::milliseconds(latency), seconds);
        lumora::MeasureSpinning(std::chrono::milliseconds(latency), seconds);
    }
    std::printf("CPU time is the whole process's, the simulated keyboard's threads included.\n");
    return 0;
}
