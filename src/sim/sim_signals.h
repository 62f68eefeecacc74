#pragma once

namespace lumora {

// The requests lumora-sim takes while it serves: stop (SIGINT, SIGTERM; on
// Windows the console's Ctrl+C, Ctrl+Break and closing) and replug (SIGUSR1;
// Windows has no such signal, and --replug-after N gives a replug there).
// Made on the main thread before any other thread starts; only one lives.
class SimSignals {
public:
    enum class Request { Stop, Replug };

    SimSignals();
    SimSignals(const SimSignals&) = delete;
    SimSignals& operator=(const SimSignals&) = delete;

    // Blocks for the next request.
    Request Next();
    // Makes Next return Stop, as a stop signal would. Callable from any thread.
    void Wake();
};

}  // namespace lumora
