#include <QApplication>

#include "app/app_options.h"
#include "app/lumora_app.h"
#include "app/main_panel_factory.h"
#include "platform/program_version.h"
#include "platform/ui/focus_mark_style.h"

int main(int argc, char** argv) {
    // Also the class of the X11 windows, which the desktop entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QStringLiteral("lumora"));
    const std::string_view version = lumora::ProgramVersion();
    QCoreApplication::setApplicationVersion(
        QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())));
    if (lumora::OnlyPrints(argc, argv)) {
        // Ends the process after printing; without a window there is no need for a display.
        QCoreApplication printing(argc, argv);
        lumora::ParseAppOptions(QCoreApplication::arguments());
    }
    QApplication application(argc, argv);
    lumora::UseFocusMarkStyle();
    // Desktops match the windows to org.lumora.Configurator.desktop for their icon and
    // task-bar entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumora.Configurator"));
    // The one place that decides which main window the program runs.
    CLumoraApp app(lumora::ParseAppOptions(QApplication::arguments()), lumora::CreateMainPanel);
    return app.InitInstance();
}
