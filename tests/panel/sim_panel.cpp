#include "sim_panel.h"

#include <QSignalSpy>
#include <QTest>

#include "platform/ui/dialog_builder.h"

using namespace lumora;

SimPanel::SimPanel(SimOptions options)
    : SimLink(options), m_panel(std::make_unique<CLumoraDlg>(link())) {}

SimPanel::SimPanel(std::unique_ptr<HidTransport> transport, std::string handshakeFallback)
    : SimLink(std::move(transport), std::move(handshakeFallback)),
      m_panel(std::make_unique<CLumoraDlg>(link())) {}

SimPanel::~SimPanel() {
    // The panel ends before its link, while the program folder is still the
    // temporary one.
    m_panel.reset();
}

SimOptions SimPanel::NoKeyboard() {
    SimOptions options;
    options.vendorId = 0x1234;
    return options;
}

bool SimPanel::ShowConnected() {
    // Connected means: the buttons are enabled and the count has reached the screen,
    // both of which the worker posts to this thread.
    QSignalSpy countShown(m_panel.get(), &CLumoraDlg::touchCountShown);
    m_panel->show();
    return QTest::qWaitFor(
        [&] { return !countShown.isEmpty() && FindControl(*m_panel, 1009)->isEnabled(); }, 10000);
}
