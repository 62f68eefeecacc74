// panel_startup_bench [--runs N] [--idle SECONDS]
//
// Starts the program's start-up path (language, single instance, main panel on the
// simulated keyboard) in fresh processes and reports the time from process start to
// the main panel shown and to the first count shown, as the median of N runs; then
// one more run idles for SECONDS after the count and reports its peak memory.
// Beside it, the same number of starts of a bare Qt dialog to its first paint.
#include <QApplication>
#include <QDialog>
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
#include "app/main_panel_factory.h"
#include "panel/lumora_dlg.h"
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
    bool claimed = false;  // the program asks for its main window only once it is the instance
    CLumoraApp app(
        lumora::ParseAppOptions({QStringLiteral("lumora"), QStringLiteral("--simulate")}),
        [&](const lumora::AppOptions& options) {
            claimed = true;
            auto assembly = lumora::CreateMainPanel(options);
            CLumoraDlg* panel = assembly->panel.get();
            auto* probe = new StartupProbe(*panel, times);
            QObject::connect(probe, &StartupProbe::countPainted, panel, [panel, idleSeconds] {
                QTimer::singleShot(std::chrono::seconds(idleSeconds), panel, &QDialog::reject);
            });
            return assembly;
        });
    const int result = app.InitInstance();
    if (!claimed) {
        std::fprintf(stderr, "a running copy of the program on this display took over\n");
    }
    std::printf("shown %lld\ncount %lld\npeak %ld\n", Nanoseconds(times.shown),
                Nanoseconds(times.countShown), PeakKib());
    return result;
}

// A dialog with nothing in it: the start of Qt alone. Closes after its first paint.
class BareDialog : public QDialog {
public:
    Clock::time_point shown;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (shown == Clock::time_point{}) {
            shown = Clock::now();
            QTimer::singleShot(0, this, &QDialog::reject);
        }
        QDialog::paintEvent(event);
    }
};

// One start of the bare dialog, reported as the program's start is.
int RunBareChild(int argc, char** argv) {
    QApplication application(argc, argv);
    BareDialog dialog;
    dialog.exec();
    std::printf("shown %lld\ncount %lld\npeak %ld\n", Nanoseconds(dialog.shown),
                Nanoseconds(dialog.shown), PeakKib());
    return 0;
}

struct Sample {
    double shownMs = 0;
    double countMs = 0;
    long peakKib = 0;
};

// The end of what the child wrote to its standard error, to tell why a run failed.
std::string ErrorTail(QProcess& child) {
    constexpr qsizetype kTailBytes = 2000;
    const QByteArray text = child.readAllStandardError().trimmed();
    return text.isEmpty() ? std::string("; nothing on its standard error")
                          : "; its standard error ends:\n" + text.right(kTailBytes).toStdString();
}

// Why a child that ended on its own failed, or empty when it succeeded.
std::string EndFailure(const QProcess& child) {
    if (child.exitStatus() == QProcess::CrashExit) {
        // For a child that crashed, Qt on Unix keeps the signal that ended it as the exit code.
        return "killed by signal " + std::to_string(child.exitCode()) + " (" +
               strsignal(child.exitCode()) + ")";
    }
    if (child.exitCode() != 0) {
        return "exit code " + std::to_string(child.exitCode());
    }
    return {};
}

// One start of the program, or with --bare of the bare dialog; on failure,
// failure says why.
bool RunOnce(const char* self, const QStringList& arguments, int idleSeconds, Sample& sample,
             std::string& failure) {
    QProcess child;
    const long long start = Nanoseconds(Clock::now());
    child.start(QString::fromLocal8Bit(self), arguments);
    if (!child.waitForStarted()) {
        failure = "the child did not start: " + child.errorString().toStdString();
        return false;
    }
    const int limitSeconds = idleSeconds + 30;
    if (!child.waitForFinished(limitSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        failure = "the child did not end within " + std::to_string(limitSeconds) + " s";
        failure += ErrorTail(child);
        return false;
    }
    long long shown = 0;
    long long counted = 0;
    std::sscanf(child.readAllStandardOutput().constData(), "shown %lld\ncount %lld\npeak %ld",
                &shown, &counted, &sample.peakKib);
    failure = EndFailure(child);
    if (failure.empty() && (shown == 0 || counted == 0)) {
        failure = shown == 0 ? "the main panel never appeared" : "the first count never appeared";
    }
    if (!failure.empty()) {
        failure += ErrorTail(child);
        return false;
    }
    sample.shownMs = (shown - start) / 1e6;
    sample.countMs = (counted - start) / 1e6;
    return true;
}

QStringList ChildArguments(int idleSeconds) {
    return {QStringLiteral("--child"), QString::number(idleSeconds)};
}

void PrintFigure(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%s: %.1f ms (median of %zu; min %.1f, max %.1f)\n", what,
                values[values.size() / 2], values.size(), values.front(), values.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv, std::atoi(argv[2]));
    }
    if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) {
        return RunBareChild(argc, argv);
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
    std::vector<double> bare;
    // Alternating, so that both see the same load on the machine.
    for (int run = 0; run < runs; ++run) {
        Sample sample;
        Sample bareSample;
        std::string failure;
        if (!RunOnce(argv[0], ChildArguments(0), 0, sample, failure) ||
            !RunOnce(argv[0], {QStringLiteral("--bare")}, 0, bareSample, failure)) {
            std::fprintf(stderr, "run %d failed: %s\n", run + 1, failure.c_str());
            return 1;
        }
        shown.push_back(sample.shownMs);
        counted.push_back(sample.countMs);
        bare.push_back(bareSample.shownMs);
    }
    Sample idle;
    std::string failure;
    if (!RunOnce(argv[0], ChildArguments(idleSeconds), idleSeconds, idle, failure)) {
        std::fprintf(stderr, "the idle run failed: %s\n", failure.c_str());
        return 1;
    }
    PrintFigure("start to main panel shown", shown);
    PrintFigure("start to first count shown", counted);
    PrintFigure("bare Qt dialog: start to shown", bare);
    std::printf("peak memory after %d s idle: %.1f MiB\n", idleSeconds, idle.peakKib / 1024.0);
    return 0;
}
