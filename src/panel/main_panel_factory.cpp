#include "panel/main_panel_factory.h"

#include <QDebug>

#include "device/transport_choice.h"
#include "device/wire_trace.h"
#include "panel/lumora_dlg.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

// The count the demo keyboard starts with: part of the ring at the first limit.
constexpr std::uint32_t kDemoCount = 640;

// One trace for the whole run; it outlives the panel whose reports it records.
WireTrace& ProcessTrace() {
    static WireTrace trace;
    return trace;
}

}  // namespace

std::unique_ptr<QDialog> CreateMainPanel(const AppOptions& options) {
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
        if (ProcessTrace().Open(options.traceFile.string())) {
            choice.transport =
                std::make_unique<TracingTransport>(std::move(choice.transport), ProcessTrace());
        } else {
            qWarning("The trace file %s cannot be written.", options.traceFile.c_str());
        }
    }
    auto panel = std::make_unique<CLumoraDlg>(std::move(choice.transport));
    panel->SetPathFilter(choice.pathFilter);
    panel->SetHandshakeFallback(fallbackHandshake);
    return panel;
}

}  // namespace lumora
