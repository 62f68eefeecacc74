#pragma once

#include <QDialog>
#include <QFont>
#include <QTimer>

#include <atomic>
#include <memory>

#include "device/device_link.h"
#include "panel/connect_worker.h"
#include "panel/setup_problem_line.h"
#include "platform/ui/owner_draw_button.h"
#include "platform/ui/queued_calls.h"

class QSlider;
class CFirmware;
class CSleepTime;

// The main panel (template 102): the touch counter gauge scaled by the lock limit
// slider, Reset, Sleep Time, Advance and Exit, and below them the set-up problem that
// keeps it from the keyboard, if any. It talks to the keyboard through the program's
// device link; the Firmware/Layout dialog is handed the link, the Sleep Time dialog
// reaches it through its pointer to the panel. A main window of its own, with a
// task-bar entry and a minimise box.
class CLumoraDlg : public QDialog, public lumora::OwnerDrawHost {
    Q_OBJECT

public:
    // link must outlive the panel: closing dialogs still take leave of the keyboard.
    // The first showing starts the handshake timer and the connect worker, so the
    // link can be set up before.
    explicit CLumoraDlg(lumora::DeviceLink& link, QWidget* parent = nullptr);
    ~CLumoraDlg() override;

    lumora::DeviceLink& link() const { return m_link; }

    void OnDrawItem(int controlId, QPainter& painter, const QRect& rect, unsigned state) override;

    // Escape and the close box take leave of the keyboard like Exit.
    void reject() override;
    // The end of the modal run destroys the window's workings.
    void done(int result) override;
    // The session ends: the Firmware/Layout dialog ends without asking (a transfer
    // stops, its advice going to the debugger output), then the panel closes as Exit
    // does.
    void EndSession();

    // The lock limit that scales the gauge; 1 000 until the slider moves.
    float m_lockLimit = 0;

signals:
    // A touch count arrived from the keyboard and the gauge is redrawing with it
    // (on the user-interface thread).
    void touchCountShown(float count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    bool ConnectAttempt(lumora::CancelToken& cancel);
    void PostSetupProblem(const QString& text);
    QString ProblemText() const;
    void OnTimer();
    void OnLimitCustomDraw();
    void OnReset();
    void OnSleepTime();
    void OnAdvance();
    void OnExit();
    void DestroyWindow();
    void RedrawGauge(float count);
    // Redraws the gauge and tells screen readers of its new count or limit.
    void ShowGaugeChange();
    void EnableCommandButtons();

    lumora::DeviceLink& m_link;
    bool m_initialised = false;
    QFont m_captionFont;
    QFont m_limitFont;
    QSlider* m_slider = nullptr;
    QWidget* m_gauge = nullptr;
    lumora::SetupProblemLine* m_problemLine = nullptr;
    // The set-up problem the connect worker last posted; its thread's own.
    QString m_postedProblem;
    // The last handshake got no answer; set by the connect worker and the timer.
    std::atomic<bool> m_handshakeUnanswered{false};
    // What the connect worker and the link's read thread hand to the window; declared
    // before the worker, so it outlives it.
    lumora::QueuedCalls m_threadCalls;
    std::unique_ptr<CFirmware> m_pFirmwareDlg;
    std::unique_ptr<CSleepTime> m_pSleepTimeDlg;
    QTimer m_handshakeTimer;
    lumora::ConnectWorker m_connectWorker;
};
