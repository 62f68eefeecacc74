#pragma once

#include <memory>

#include "app/app_options.h"
#include "device/device_link.h"
#include "device/wire_trace.h"
#include "panel/lumora_dlg.h"

namespace lumora {

// The main panel with the link it talks through and the trace that records the link's
// reports. Members end in reverse order: the panel, whose dialogs may still take leave
// of the keyboard while they close, before the link, and the link before the trace.
struct MainPanelAssembly {
    WireTrace trace;
    std::unique_ptr<DeviceLink> link;
    std::unique_ptr<CLumoraDlg> panel;
};

// The main panel on the keyboard that the command line asks for: the simulated
// keyboard with --simulate, the one HID device or emulator socket of --device, or
// else the first keyboard that hidapi finds; --trace records every report.
std::unique_ptr<MainPanelAssembly> CreateMainPanel(const AppOptions& options);

}  // namespace lumora
