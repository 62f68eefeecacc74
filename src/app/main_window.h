#pragma once

#include <QDialog>

#include <memory>

#include "app/app_options.h"

namespace lumora {

// The main window until the main panel takes over: the bare dialog of
// template 102 with its captions in the current language and the application
// icon. Start-up gives it its title.
std::unique_ptr<QDialog> CreateMainWindow(const AppOptions& options);

}  // namespace lumora
