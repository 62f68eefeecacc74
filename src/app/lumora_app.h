#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "app/app_options.h"
#include "app/main_panel_factory.h"

// The application: chooses the language, hands over to a running instance
// with the same title or else runs the main window modally until it closes or
// the session ends. Expects the QApplication to exist.
class CLumoraApp {
public:
    // Assembles the main window with its link, in the current language, for the options.
    using MainWindowFactory =
        std::function<std::unique_ptr<lumora::MainPanelAssembly>(const lumora::AppOptions&)>;

    CLumoraApp(lumora::AppOptions options, MainWindowFactory createMainWindow)
        : m_options(std::move(options)), m_createMainWindow(std::move(createMainWindow)) {}

    // The whole run; the process's exit code (0, also when a running instance
    // took over).
    int InitInstance();

    const lumora::AppOptions& options() const { return m_options; }

private:
    void OnActivationRequest();

    lumora::AppOptions m_options;
    MainWindowFactory m_createMainWindow;
    QPointer<QDialog> m_mainWindow;
};
