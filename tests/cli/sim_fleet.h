#pragma once

#include <memory>
#include <vector>

#include "cli/targets.h"
#include "sim/sim_transport.h"

namespace lumora::test {

// Simulated keyboards sim:0, sim:1, ... (serial numbers SIM0001, ...), one
// for each options, reached as lumoractl reaches its own.
struct SimFleet {
    explicit SimFleet(std::vector<SimOptions> options)
        : keyboards(MakeSimulatedKeyboards(std::move(options))) {}

    KeyboardSource Source() const {
        return {[keyboards = keyboards] { return MakeSimulatedTransport(keyboards); },
                [keyboards = keyboards](const std::string&) {
                    return MakeSimulatedTransport(keyboards);
                },
                kSimDemoHandshakeText};
    }

    std::vector<std::shared_ptr<SimKeyboard>> keyboards;
};

}  // namespace lumora::test
