/*
 * Funnels three endings (a stop signal relayed through a pipe, the session manager's commit
 * request and aboutToQuit) into one guarded call of the given function.
 */
#include "platform/ui/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace lumora {

SessionEnd::SessionEnd(std::function<void()> end) : m_end(std::move(end)) {
    if (m_signals.Installed()) {
        m_signalArrived.emplace(m_signals.ReadEnd(), QSocketNotifier::Read);
        connect(&*m_signalArrived, &QSocketNotifier::activated, this, [this] {
            if (m_signals.AwaitSignal()) {
                End();
            }
        });
    }
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { End(); });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &SessionEnd::End);
}

void SessionEnd::End() {
    // Several triggers may fire in one shutdown, such as a commit request followed by aboutToQuit;
    // only the first runs end.
    if (m_ended) {
        return;
    }
    m_ended = true;
    // Once ended, the pipe raises no further activations.
    if (m_signalArrived) {
        m_signalArrived->setEnabled(false);
    }
    m_end();
}

}  // namespace lumora
