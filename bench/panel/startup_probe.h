#pragma once

#include <QObject>

#include <chrono>

class CLumoraDlg;

// The moments of a start, on the steady clock (which all processes share).
struct StartupTimes {
    std::chrono::steady_clock::time_point shown;       // the main panel's first paint
    std::chrono::steady_clock::time_point countShown;  // the gauge's paint of the first count
};

// Watches one main panel and notes its start-up moments in times, which outlives it.
class StartupProbe : public QObject {
    Q_OBJECT

public:
    StartupProbe(CLumoraDlg& panel, StartupTimes& times);

signals:
    void countPainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_panel;
    QObject* m_gauge;
    StartupTimes& m_times;
    bool m_countArrived = false;
};
