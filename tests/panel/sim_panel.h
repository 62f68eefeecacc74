#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "device/device_link.h"
#include "device/wire_trace.h"
#include "panel/lumora_dlg.h"
#include "sim/sim_keyboard.h"

// A main panel on a simulated keyboard, with its device link, a wire trace and an empty
// program folder.
class SimPanel {
public:
    explicit SimPanel(lumora::SimOptions options = {});
    // The panel on another transport, with this handshake text unless app.ini has one.
    SimPanel(std::unique_ptr<lumora::HidTransport> transport, std::string handshakeFallback);
    ~SimPanel();

    // Options for a keyboard that the panel never finds (another vendor id).
    static lumora::SimOptions NoKeyboard();

    CLumoraDlg& panel() { return *m_panel; }
    lumora::DeviceLink& link() { return *m_link; }

    // Ends the panel before its link, as the program does.
    void DestroyPanel() { m_panel.reset(); }

    // Shows the panel and waits until the connect worker's count is on screen.
    bool ShowConnected();
    // The program folder, where app.ini is looked for.
    QString folder() const { return m_folder.path(); }
    // The reports sent to the keyboard since the last call, as trace lines without the
    // direction mark ("01 02 00 ..."); the one with the handshake text as the trace's
    // note that hides it.
    QStringList TakeSentReports();

private:
    QStringList TraceLines(QChar direction) const;

    QTemporaryDir m_folder;
    lumora::WireTrace m_trace;
    std::unique_ptr<lumora::DeviceLink> m_link;
    std::unique_ptr<CLumoraDlg> m_panel;
    qsizetype m_sentTaken = 0;
};
