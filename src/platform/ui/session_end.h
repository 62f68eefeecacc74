#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <optional>

#include "platform/stop_signal_pipe.h"

namespace lumora {

// Calls end once, on the user-interface thread, when the session ends: on the
// first of SIGINT, SIGTERM and SIGHUP (a second one ends the process at once),
// on the session manager's request to commit at logout, and on the
// application's aboutToQuit. Nobody is left to answer a question by then.
// Only one may live at a time; the QGuiApplication must exist.
class SessionEnd final : public QObject {
public:
    explicit SessionEnd(std::function<void()> end);
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void End();

    std::function<void()> m_end;
    bool m_ended = false;
    StopSignalPipe m_signals;
    // Declared after the pipe, so that it goes before the pipe's end closes;
    // none without the pipe, when the signals end the process as they always did.
    std::optional<QSocketNotifier> m_signalArrived;
};

}  // namespace lumora
