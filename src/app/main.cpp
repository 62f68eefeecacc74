#include <QApplication>

#include "app/app_options.h"
#include "app/lumora_app.h"
#include "app/main_panel_factory.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumora"));
    QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    // Desktops match the windows to org.lumora.Configurator.desktop for their icon and
    // task-bar entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumora.Configurator"));
    // The one place that decides which main window the program runs.
    CLumoraApp app(lumora::ParseAppOptions(QApplication::arguments()), lumora::CreateMainPanel);
    return app.InitInstance();
}
