#include "app/main_panel_factory.h"

#include <QDebug>

#include "device/transport_choice.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

// The count the demo keyboard starts with: part of the ring at the first limit.
constexpr std::uint32_t kDemoCount = 640;

}  // namespace

std::unique_ptr<MainPanelAssembly> CreateMainPanel(const AppOptions& options) {
    auto assembly = std::make_unique<MainPanelAssembly>();
    TransportChoice choice;
    std::string fallbackHandshake;
    if (options.simulate) {
        SimOptions demo;
        demo.initialCount = kDemoCount;
        fallbackHandshake = demo.handshakeText;
        choice.transport = MakeSimulatedTransport(std::make_shared<SimKeyboard>(demo));
    } else {
        choice = ChooseTransport(options.devicePath);
    }
    if (options.trace) {
        if (assembly->trace.Open(options.traceFile.string())) {
            choice.transport =
                std::make_unique<TracingTransport>(std::move(choice.transport), assembly->trace);
        } else {
            qWarning("The trace file %s cannot be written.", options.traceFile.c_str());
        }
    }
    assembly->link = std::make_unique<DeviceLink>(std::move(choice.transport));
    assembly->link->SetPathFilter(choice.pathFilter);
    assembly->link->SetHandshakeFallback(fallbackHandshake);
    if (assembly->trace.IsOpen()) {
        assembly->link->SetTrace(&assembly->trace);
    }
    assembly->panel = std::make_unique<CLumoraDlg>(*assembly->link);
    return assembly;
}

}  // namespace lumora
