// fleet_bench [--runs N]
//
// The wall time of lumoractl commands on N = 1, 4, 16, 32 and 64 paced
// simulated keyboards (lumora-sim --keyboards 64 --pace: each keyboard its own
// socket, one report a millisecond each way), from spawning lumoractl to its
// end, as the ratio T(N)/T(1) against the one keyboard measured in the same
// run. The target is T(32) <= 1.5 x T(1) for each command.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"

namespace {

using lumora::bench::RunOnce;
using lumora::bench::Spawn;

namespace fs = std::filesystem;

constexpr int kMostKeyboards = 64;
constexpr int kFleetSizes[] = {1, 4, 16, 32, 64};

bool Median(const std::string& program, const std::vector<std::string>& args, int runs,
            double& median) {
    std::vector<double> times(static_cast<std::size_t>(runs));
    for (double& ms : times) {
        if (!RunOnce(program, args, ms)) {
            return false;
        }
    }
    std::sort(times.begin(), times.end());
    median = times[times.size() / 2];
    return true;
}

// lumora-sim serving the keyboards until the bench ends.
class Simulator {
public:
    Simulator(const fs::path& folder) : m_socket(folder / "kbd.sock") {
        m_pid = Spawn(LUMORA_SIM_PATH, {"--listen", "unix:" + m_socket.string(), "--keyboards",
                                        std::to_string(kMostKeyboards), "--pace"});
    }
    ~Simulator() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Waits up to five seconds for the last keyboard's socket.
    bool Ready() const {
        for (int i = 0; m_pid > 0 && i < 500; ++i) {
            if (fs::exists(Socket(kMostKeyboards))) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The socket of keyboard k (from 1).
    fs::path Socket(int k) const {
        return m_socket.parent_path() / ("kbd-" + std::to_string(k) + ".sock");
    }

private:
    fs::path m_socket;
    pid_t m_pid = -1;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        }
    }
    char folderName[] = "/tmp/lumora-fleet-XXXXXX";
    if (mkdtemp(folderName) == nullptr) {
        return 1;
    }
    const fs::path folder = folderName;
    // lumoractl keeps its files beside its executable when app.ini lies there.
    const std::string lumoractl = (folder / "lumoractl").string();
    fs::copy_file(LUMORACTL_PATH, lumoractl);
    std::ofstream(folder / "app.ini") << "[device]\nhandshake=LumoraDemo2026\n";
    const std::string profile = (folder / "ward.json").string();
    int status = 1;
    {
        const Simulator simulator(folder);
        double ms = 0;
        if (!simulator.Ready() || !RunOnce(lumoractl, {"profile", "export", profile}, ms)) {
            std::fprintf(stderr, "lumora-sim or lumoractl profile export failed\n");
        } else {
            const std::vector<std::vector<std::string>> works = {
                {"count"}, {"list", "--details", "--json"}, {"profile", "apply", profile}};
            std::printf("%-24s", "command");
            for (const int n : kFleetSizes) {
                std::printf(" %9s", ("T(" + std::to_string(n) + ")/T(1)").c_str());
            }
            std::printf(" %10s\n", "T(1)");
            status = 0;
            for (const std::vector<std::string>& work : works) {
                std::string name;
                for (const std::string& word : work) {
                    name += (name.empty() ? "" : " ") + (word == profile ? "FILE" : word);
                }
                std::printf("%-24s", name.c_str());
                double one = 0;
                for (const int n : kFleetSizes) {
                    std::vector<std::string> args;
                    for (int k = 1; k <= n; ++k) {
                        args.insert(args.end(),
                                    {"--device", "unix:" + simulator.Socket(k).string()});
                    }
                    args.insert(args.end(), work.begin(), work.end());
                    double median = 0;
                    if (!Median(lumoractl, args, runs, median)) {
                        std::printf(" %9s", "failed");
                        status = 1;
                        continue;
                    }
                    one = n == 1 ? median : one;
                    std::printf(" %8.2fx", median / one);
                    std::fflush(stdout);
                }
                std::printf(" %7.1f ms\n", one);
            }
            std::printf("Median of %d runs each; target T(32)/T(1) <= 1.5.\n", runs);
        }
    }
    fs::remove_all(folder);
    return status;
}
