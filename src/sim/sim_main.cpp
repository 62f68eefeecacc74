// lumora-sim: serves one simulated keyboard on a Unix socket, so that the
// configurator and lumoractl can share it.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "device/wire_trace.h"
#include "sim/sim_command_line.h"
#include "sim/sim_keyboard.h"
#include "sim/sim_server.h"

namespace {

int Fail(const std::string& sentence, int status) {
    std::fprintf(stderr, "lumora-sim: %s\n", sentence.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lumora;
    SimCommandLine line;
    std::string error;
    if (!ParseSimCommandLine(argc, argv, line, error)) {
        return Fail(error + " Try --help.", 2);
    }
    if (line.help) {
        std::fputs(SimUsage().c_str(), stdout);
        return 0;
    }

    auto keyboard = std::make_shared<SimKeyboard>(line.options);
    if (!line.statePath.empty() && std::filesystem::exists(line.statePath) &&
        !keyboard->LoadState(line.statePath)) {
        return Fail("Cannot read the state file " + line.statePath + ".", 1);
    }
    WireTrace trace;
    if (line.trace && !trace.Open(line.tracePath)) {
        return Fail("Cannot create the trace file " + line.tracePath + ".", 1);
    }

    // SIGINT and SIGTERM are taken by one thread with sigwait, so that stopping
    // needs nothing async-signal-safe; every thread inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimServer server(keyboard, line.trace ? &trace : nullptr);
    if (!server.Listen(line.socketPath, error)) {
        return Fail("Cannot listen on " + line.socketPath + ": " + error + ".", 1);
    }
    if (line.trace) {
        trace.Note("lumora-sim listening on unix:" + line.socketPath);
    }
    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Run();
    // Wakes the signal thread when Run ended on its own.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();

    if (!line.statePath.empty() && !keyboard->SaveState(line.statePath)) {
        return Fail("Cannot write the state file " + line.statePath + ".", 1);
    }
    return served ? 0 : Fail("Waiting for clients failed.", 1);
}
