// panel_startup_bench [--runs N] [--idle SECONDS]
//
// Starts the program's start-up path (language, single instance, main panel on the
// simulated keyboard) in fresh processes and reports the time from process start to
// the main panel shown and to the first count shown, as the median of N runs; then
// one more run idles for SECONDS after the count and reports its peak memory.
#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/lumora_app.h"
#include "panel/lumora_dlg.h"
#include "panel/main_panel_factory.h"
#include "startup_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::time_point point) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count();
}

// The process's peak resident memory in KiB (VmHWM).
long PeakKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// One start of the program; prints the two moments and the peak memory.
int RunChild(int argc, char** argv, int idleSeconds) {
    QApplication application(argc, argv);
    StartupTimes times;
    CLumoraApp app(
        lumora::ParseAppOptions({QStringLiteral("lumora"), QStringLiteral("--simulate")}),
        [&](const lumora::AppOptions& options) {
            std::unique_ptr<QDialog> window = lumora::CreateMainPanel(options);
            auto* panel = static_cast<CLumoraDlg*>(window.get());
            auto* probe = new StartupProbe(*panel, times);
            QObject::connect(probe, &StartupProbe::countPainted, panel, [panel, idleSeconds] {
                QTimer::singleShot(std::chrono::seconds(idleSeconds), panel, &QDialog::reject);
            });
            return window;
        });
    const int result = app.InitInstance();
    std::printf("shown %lld\ncount %lld\npeak %ld\n", Nanoseconds(times.shown),
                Nanoseconds(times.countShown), PeakKib());
    return result;
}

struct Sample {
    double shownMs = 0;
    double countMs = 0;
    long peakKib = 0;
};

bool RunOnce(const char* self, int idleSeconds, Sample& sample) {
    QProcess child;
    const long long start = Nanoseconds(Clock::now());
    child.start(QString::fromLocal8Bit(self),
                {QStringLiteral("--child"), QString::number(idleSeconds)});
    if (!child.waitForFinished(idleSeconds * 1000 + 30000)) {
        return false;
    }
    long long shown = 0;
    long long counted = 0;
    std::sscanf(child.readAllStandardOutput().constData(), "shown %lld\ncount %lld\npeak %ld",
                &shown, &counted, &sample.peakKib);
    if (shown == 0 || counted == 0) {
        return false;
    }
    sample.shownMs = (shown - start) / 1e6;
    sample.countMs = (counted - start) / 1e6;
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv, std::atoi(argv[2]));
    }
    int runs = 7;
    int idleSeconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--idle") == 0) {
            idleSeconds = std::max(0, std::atoi(argv[i + 1]));
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<double> shown;
    std::vector<double> counted;
    for (int run = 0; run < runs; ++run) {
        Sample sample;
        if (!RunOnce(argv[0], 0, sample)) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
        shown.push_back(sample.shownMs);
        counted.push_back(sample.countMs);
    }
    Sample idle;
    if (!RunOnce(argv[0], idleSeconds, idle)) {
        std::fprintf(stderr, "the idle run failed\n");
        return 1;
    }
    std::printf("start to main panel shown: %.1f ms (median of %d; min %.1f, max %.1f)\n",
                Median(shown), runs, *std::min_element(shown.begin(), shown.end()),
                *std::max_element(shown.begin(), shown.end()));
    std::printf("start to first count shown: %.1f ms (median of %d; min %.1f, max %.1f)\n",
                Median(counted), runs, *std::min_element(counted.begin(), counted.end()),
                *std::max_element(counted.begin(), counted.end()));
    std::printf("peak memory after %d s idle: %.1f MiB\n", idleSeconds, idle.peakKib / 1024.0);
    return 0;
}
