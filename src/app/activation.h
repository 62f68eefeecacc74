#pragma once

class QWidget;

namespace lumora {

// Answers a later instance's activation request: a minimised main window is
// restored, then the window on top of it (a message box or dialog it runs
// modally, or else the main window itself) is raised and activated.
void BringToFront(QWidget& mainWindow);

}  // namespace lumora
