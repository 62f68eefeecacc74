#include "app/lumora_app.h"

#include <QCoreApplication>

#include "app/activation.h"
#include "app/language_choice.h"
#include "app/single_instance.h"
#include "panel/lumora_dlg.h"
#include "platform/ui/message_box.h"
#include "platform/ui/session_end.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

int CLumoraApp::InitInstance() {
    lumora::SetCurrentLanguage(lumora::StartupLanguage());
    const QString title = lumora::LoadString(lumora::kMessageProgramTitle);
    lumora::SetMessageBoxTexts(title, lumora::LoadString(lumora::kMessageOk));

    // The search uses this instance's title, so a copy in another language runs on.
    lumora::SingleInstance instance(title);
    if (!instance.Claim()) {
        return 0;
    }
    QObject::connect(&instance, &lumora::SingleInstance::activationRequested,
                     [this] { OnActivationRequest(); });

    // Held for the whole run, so the link outlives the main window and its dialogs.
    const std::unique_ptr<lumora::MainPanelAssembly> assembly = m_createMainWindow(m_options);
    CLumoraDlg& mainWindow = *assembly->panel;
    m_mainWindow = &mainWindow;
    // A session that ends (a stop signal, logout) ends the program as a close would,
    // asking nothing; the exit ends every modal loop still open above the panel.
    const lumora::SessionEnd sessionEnd([&mainWindow] {
        mainWindow.EndSession();
        QCoreApplication::exit(0);
    });
    mainWindow.exec();
    return 0;
}

void CLumoraApp::OnActivationRequest() {
    if (m_mainWindow != nullptr) {
        lumora::BringToFront(*m_mainWindow);
    }
}
