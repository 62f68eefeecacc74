#pragma once

#include <memory>
#include <string>

#include "../firmware_dialog/sim_link.h"
#include "panel/lumora_dlg.h"

// A main panel on a simulated keyboard, with its device link, a wire trace and an empty
// program folder.
class SimPanel : public SimLink {
public:
    explicit SimPanel(lumora::SimOptions options = {});
    // The panel on another transport, with this handshake text unless app.ini has one.
    SimPanel(std::unique_ptr<lumora::HidTransport> transport, std::string handshakeFallback);
    ~SimPanel();

    // Options for a keyboard that the panel never finds (another vendor id).
    static lumora::SimOptions NoKeyboard();

    CLumoraDlg& panel() { return *m_panel; }

    // Ends the panel before its link, as the program does.
    void DestroyPanel() { m_panel.reset(); }

    // Shows the panel and waits until the connect worker's count is on screen.
    bool ShowConnected();

private:
    std::unique_ptr<CLumoraDlg> m_panel;
};
