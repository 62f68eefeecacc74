#pragma once

#include <QDialog>

#include <memory>

#include "app/app_options.h"

namespace lumora {

// The main panel on the keyboard that the command line asks for: the simulated
// keyboard with --simulate, the one HID device or emulator socket of --device, or
// else the first keyboard that hidapi finds; --trace records every report.
std::unique_ptr<QDialog> CreateMainPanel(const AppOptions& options);

}  // namespace lumora
