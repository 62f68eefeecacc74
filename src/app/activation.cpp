/*
 * Brings the main window back from minimized, then raises and activates the active modal dialog if
 * there is one, or else the main window.
 */
#include "app/activation.h"

#include <QApplication>
#include <QWidget>

namespace lumora {

void BringToFront(QWidget& mainWindow) {
    if (mainWindow.isMinimized()) {
        mainWindow.setWindowState(mainWindow.windowState() & ~Qt::WindowMinimized);
    }
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        top = &mainWindow;
    }
    top->raise();
    top->activateWindow();
}

}  // namespace lumora
