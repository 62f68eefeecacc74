#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "device/wire_trace.h"
#include "panel/lumora_dlg.h"
#include "sim/sim_keyboard.h"

// A main panel on a simulated keyboard, with a wire trace and an empty program folder.
class SimPanel {
public:
    explicit SimPanel(lumora::SimOptions options = {});
    ~SimPanel();

    // Options for a keyboard that the panel never finds (another vendor id).
    static lumora::SimOptions NoKeyboard();

    CLumoraDlg& panel() { return *m_panel; }

    // Shows the panel and waits until the connect worker's count is on screen.
    bool ShowConnected();
    // The reports sent to the keyboard since the last call, as trace lines without the
    // direction mark ("01 02 00 ...").
    QStringList TakeSentReports();

private:
    QStringList TraceLines(QChar direction) const;

    QTemporaryDir m_folder;
    lumora::WireTrace m_trace;
    std::unique_ptr<CLumoraDlg> m_panel;
    qsizetype m_sentTaken = 0;
};
