// ctl_bench [--runs N] [LUMORACTL]
//
// The wall time of lumoractl commands on the built-in simulated keyboard, from
// spawning the process to its end, beside `lumoractl --help` (the process
// start alone). Each command's bound is one millisecond per report the
// keyboard answers with (its latency) plus the process start.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using lumora::bench::RunOnce;

struct Command {
    std::vector<std::string> args;
    int answers;  // reports the keyboard answers with, each one latency apart
};

struct Figures {
    double median = 0;
    double min = 0;
    double max = 0;
};

bool Measure(const std::string& program, const std::vector<std::string>& args, int runs,
             Figures& figures) {
    std::vector<double> times(runs);
    for (double& ms : times) {
        if (!RunOnce(program, args, ms)) {
            return false;
        }
    }
    std::sort(times.begin(), times.end());
    figures = {times[times.size() / 2], times.front(), times.back()};
    return true;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    std::string program = LUMORACTL_PATH;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            program = argv[i];
        }
    }
    // Handshake (two reports) and leave around each command; version polls the
    // ready state and gets two version reports.
    const Command commands[] = {
        {{"--help"}, 0},
        {{"--simulate", "count"}, 4},
        {{"--simulate", "sleep", "set", "60000"}, 4},
        {{"--simulate", "version"}, 6},
    };
    std::printf("%-28s %8s %17s %8s %9s\n", "command", "median", "min-max", "bound", "of bound");
    double start = 0;
    for (const Command& command : commands) {
        Figures figures;
        if (!Measure(program, command.args, runs, figures)) {
            std::fprintf(stderr, "lumoractl %s failed\n", Joined(command.args).c_str());
            return 1;
        }
        if (command.answers == 0) {
            start = figures.median;
        }
        const double bound = command.answers + start;
        std::printf("%-28s %5.1f ms %6.1f-%6.1f ms %5.1f ms %8.2fx\n", Joined(command.args).c_str(),
                    figures.median, figures.min, figures.max, bound, figures.median / bound);
    }
    std::printf("%d runs each; the bound is 1 ms per answer report plus the median start.\n", runs);
    return 0;
}
