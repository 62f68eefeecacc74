#include "cli/targets.h"

#include <algorithm>
#include <set>

#include "cli/result_fields.h"
#include "device/combined_transport.h"
#include "device/found_transport.h"
#include "device/hid_system_transport.h"
#include "device/keyboard_identity.h"
#include "device/socket_transport.h"
#include "device/transport_choice.h"
#include "device/wire_trace.h"
#include "sim/sim_transport.h"

namespace lumora {

namespace {

// Lists only the --device paths and the --serial number; none without either.
InterfaceFilter ChosenOnly(const CtlArguments& arguments) {
    if (arguments.devices.empty() && arguments.serial.empty()) {
        return {};
    }
    return [devices = arguments.devices, serial = arguments.serial](const HidInterfaceInfo& info) {
        const bool named =
            devices.empty() || std::ranges::any_of(devices, [&](const std::string& device) {
                return SamePath(device, info.path);
            });
        return named && (serial.empty() || info.serialNumber == serial);
    };
}

}  // namespace

namespace {

std::unique_ptr<HidTransport> Traced(std::unique_ptr<HidTransport> transport, WireTrace* trace) {
    if (trace != nullptr) {
        return std::make_unique<TracingTransport>(std::move(transport), *trace);
    }
    return transport;
}

}  // namespace

std::unique_ptr<HidTransport> KeyboardSource::Transport() const {
    return Traced(makeTransport(), trace);
}

std::unique_ptr<HidTransport> KeyboardSource::TransportFor(const Target& target) const {
    std::unique_ptr<HidTransport> transport = makeTransportFor(target.path);
    if (target.found) {
        transport = MakeFoundTransport(std::move(transport), *target.found,
                                       target.opened ? target.opened->Take() : nullptr);
    }
    return Traced(std::move(transport), trace);
}

KeyboardSource SourceFor(const CtlArguments& arguments) {
    KeyboardSource source;
    std::vector<std::shared_ptr<SimKeyboard>> simulated;
    if (arguments.simulate) {
        simulated = MakeSimulatedKeyboards(std::vector<SimOptions>(arguments.simulatedKeyboards));
        source.fallbackHandshake = simulated.front()->Options().handshakeText;
    }
    std::vector<std::string> sockets;
    bool hidraw = arguments.devices.empty();
    for (const std::string& device : arguments.devices) {
        DeviceArgument argument = ParseDeviceArgument(device);
        if (argument.socket) {
            sockets.push_back(std::move(argument.path));
        } else {
            hidraw = true;
        }
    }
    source.makeTransportFor = [simulated](const std::string& path) {
        if (!simulated.empty()) {
            return MakeSimulatedTransport(simulated);
        }
        const DeviceArgument argument = ParseDeviceArgument(path);
        return argument.socket ? MakeSocketTransport(argument.path) : MakeSystemHidTransport();
    };
    source.makeTransport = [simulated, sockets, hidraw,
                            keep = ChosenOnly(arguments)]() -> std::unique_ptr<HidTransport> {
        std::vector<std::unique_ptr<HidTransport>> parts;
        if (!simulated.empty()) {
            parts.push_back(MakeSimulatedTransport(simulated));
        } else if (hidraw) {
            parts.push_back(MakeSystemHidTransport());
        }
        if (!sockets.empty()) {
            parts.push_back(MakeSocketTransport(sockets));
        }
        if (parts.size() == 1 && !keep) {
            return std::move(parts.front());
        }
        return MakeCombinedTransport(std::move(parts), keep);
    };
    return source;
}

int WithKeyboardSource(const CtlArguments& arguments, std::ostream& err,
                       const std::function<int(const KeyboardSource&)>& body) {
    WireTrace trace;
    if (arguments.trace && !trace.Open(arguments.traceFile)) {
        err << "The trace file " << arguments.traceFile << " cannot be written.\n";
        RecordReason(FailureReason::File);
        return kCtlUsageError;
    }
    if (arguments.traceSecrets) {
        trace.ShowHandshakeText();
    }
    KeyboardSource source = SourceFor(arguments);
    if (arguments.trace) {
        source.trace = &trace;
    }
    const int status = body(source);
    if (trace.Failed()) {
        err << "The trace "
            << (arguments.traceFile.empty() ? "on standard error" : "file " + arguments.traceFile)
            << " could not be written whole.\n";
        return 1;
    }
    return status;
}

std::vector<HidInterfaceInfo> KeyboardsOf(HidTransport& transport) {
    std::vector<HidInterfaceInfo> keyboards;
    std::set<std::string> seen;
    for (HidInterfaceInfo& info : transport.Enumerate()) {
        if (IsKeyboard(info) && seen.insert(info.path).second) {
            keyboards.push_back(std::move(info));
        }
    }
    return keyboards;
}

bool ReportsEachKeyboard(const CtlArguments& arguments) {
    return arguments.all || !arguments.serial.empty() || arguments.devices.size() > 1 ||
           arguments.json;
}

Target SingleTarget(const CtlArguments& arguments) {
    return {arguments.devices.empty() ? "" : arguments.devices.front(), ""};
}

Target FoundTarget(HidTransport& enumerated, const HidInterfaceInfo& info) {
    return {info.path, info.serialNumber, info,
            std::make_shared<OpenedConnection>(enumerated.TakeOpened(info.path))};
}

bool ChooseTargets(const KeyboardSource& source, const CtlArguments& arguments,
                   std::vector<Target>& targets, std::string& error) {
    const std::unique_ptr<HidTransport> enumerated = source.Transport();
    const std::vector<HidInterfaceInfo> found = KeyboardsOf(*enumerated);
    if (!arguments.devices.empty() && arguments.serial.empty()) {
        // A --device that is not found gets its own failure line.
        for (const std::string& device : arguments.devices) {
            const auto listed = std::ranges::find_if(
                found, [&](const HidInterfaceInfo& info) { return SamePath(info.path, device); });
            if (listed == found.end()) {
                targets.push_back({device, ""});
            } else {
                Target target = FoundTarget(*enumerated, *listed);
                target.path = device;
                targets.push_back(std::move(target));
            }
        }
        return true;
    }
    for (const HidInterfaceInfo& info : found) {
        targets.push_back(FoundTarget(*enumerated, info));
    }
    if (targets.empty()) {
        error = arguments.serial.empty() ? "No Lumora keyboard is attached."
                                         : "No Lumora keyboard has the serial number " +
                                               arguments.serial + "; see lumoractl list --details.";
    }
    return !targets.empty();
}

}  // namespace lumora
