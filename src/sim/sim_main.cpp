// lumora-sim: serves simulated keyboards, each on its own local socket or
// loopback TCP port, so that the configurator and lumoractl can share them.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "device/emulator_address.h"
#include "device/wire_trace.h"
#include "platform/program_version.h"
#include "platform/thread_stacks.h"
#include "sim/sim_command_line.h"
#include "sim/sim_keyboard.h"
#include "sim/sim_replay.h"
#include "sim/sim_server.h"
#include "sim/sim_signals.h"

namespace {

int Fail(const std::string& sentence, int status) {
    std::fprintf(stderr, "lumora-sim: %s\n", sentence.c_str());
    return status;
}

// One keyboard with the server that offers it on its socket.
struct Served {
    std::shared_ptr<lumora::SimKeyboard> keyboard;
    std::string statePath;
    std::unique_ptr<lumora::SimServer> server;
    bool ran = false;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace lumora;
    // Every keyboard and every client's connection runs on threads of its own.
    UseCompactThreadStacks();
    SimCommandLine line;
    std::string error;
    if (!ParseSimCommandLine(argc, argv, line, error)) {
        return Fail(error + " Try --help.", 2);
    }
    if (line.help) {
        std::fputs(SimUsage().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("lumora-sim %s\n", std::string(ProgramVersion()).c_str());
        return 0;
    }

    WireTrace trace;
    if (line.trace && !trace.Open(line.tracePath)) {
        return Fail("Cannot create the trace file " + line.tracePath + ".", 1);
    }

    // Stop and replug requests are taken by this thread.
    SimSignals signals;

    std::vector<Served> served;
    for (std::size_t number = 1; number <= line.keyboards; ++number) {
        Served& one = served.emplace_back();
        one.keyboard = std::make_shared<SimKeyboard>(line.keyboardOptions[number - 1]);
        if (const std::string& recorded = one.keyboard->Options().replayTrace; !recorded.empty()) {
            std::optional<SimReplay> replay = SimReplay::ReadFile(recorded, error);
            if (!replay) {
                return Fail(error, 1);
            }
            one.keyboard->AnswerFrom(ReplayAnswers(std::move(*replay), std::cerr));
        }
        one.statePath =
            line.statePath.empty() ? "" : NumberedPath(line.statePath, number, line.keyboards);
        if (!one.statePath.empty() && std::filesystem::exists(one.statePath) &&
            !one.keyboard->LoadState(one.statePath)) {
            return Fail("Cannot read the state file " + one.statePath + ".", 1);
        }
        one.server = std::make_unique<SimServer>(one.keyboard, line.trace ? &trace : nullptr);
        const std::string address = NumberedListenAddress(line.socketPath, number, line.keyboards);
        if (!one.server->Listen(address, error)) {
            return Fail("Cannot listen on " + address + ": " + error + ".", 1);
        }
        const std::string listening = one.server->Address();
        const bool tcp = listening.starts_with(kTcpPrefix);
        if (line.trace) {
            trace.Note("lumora-sim listening on " + std::string(tcp ? "" : "unix:") + listening);
        }
        if (tcp && listening != address) {
            // The port the system picked, for whoever started the program.
            std::printf("lumora-sim listening on %s\n", listening.c_str());
            std::fflush(stdout);
        }
    }
    std::vector<std::thread> runners;
    for (Served& one : served) {
        runners.emplace_back([&one, &signals] {
            one.ran = one.server->Run();
            // Wakes the main thread when Run ended on its own.
            signals.Wake();
        });
    }
    while (signals.Next() == SimSignals::Request::Replug) {
        for (Served& one : served) {
            one.server->PowerCycle();
        }
    }
    for (Served& one : served) {
        one.server->Stop();
    }
    for (std::thread& runner : runners) {
        runner.join();
    }

    int status = 0;
    for (const Served& one : served) {
        if (!one.statePath.empty() && !one.keyboard->SaveState(one.statePath)) {
            status = Fail("Cannot write the state file " + one.statePath + ".", 1);
        } else if (!one.ran) {
            status = Fail("Waiting for clients failed.", 1);
        }
    }
    return status;
}
