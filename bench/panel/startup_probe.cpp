/*
 * Times a panel's start-up by watching paint events on the panel and its gauge. The first panel
 * paint sets shown; once the panel signals touchCountShown, the gauge's next paint sets countShown
 * and posts countPainted through the event queue.
 */
#include "startup_probe.h"

#include <QEvent>

#include "panel/lumora_dlg.h"
#include "platform/ui/dialog_builder.h"
#include "resources/ids/main_panel_ids.h"

StartupProbe::StartupProbe(CLumoraDlg& panel, StartupTimes& times)
    : QObject(&panel),
      m_panel(&panel),
      m_gauge(lumora::FindControl(panel, lumora::main_panel_ids::kGauge)),
      m_times(times) {
    panel.installEventFilter(this);
    m_gauge->installEventFilter(this);
    // Only sets a flag; the time itself waits for the gauge's next paint.
    connect(&panel, &CLumoraDlg::touchCountShown, this, [this] { m_countArrived = true; });
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        using TimePoint = std::chrono::steady_clock::time_point;
        // A zero time point means not yet noted, so each moment is stamped once.
        if (watched == m_panel && m_times.shown == TimePoint{}) {
            m_times.shown = std::chrono::steady_clock::now();
        }
        // The gauge's paint after the count arrived: queue the note behind the paint.
        if (watched == m_gauge && m_countArrived && m_times.countShown == TimePoint{}) {
            m_times.countShown = std::chrono::steady_clock::now();
            QMetaObject::invokeMethod(this, &StartupProbe::countPainted, Qt::QueuedConnection);
        }
    }
    // The base filter returns false, so every event still reaches its widget.
    return QObject::eventFilter(watched, event);
}
