#include "panel/lumora_dlg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include <algorithm>

#include "device/report_frame.h"
#include "firmware/dialog/firmware_dlg.h"
#include "panel/gauge_painter.h"
#include "panel/handshake_and_count.h"
#include "panel/lock_limit.h"
#include "panel/number_text.h"
#include "panel/panel_accessibility.h"
#include "panel/panel_button_painter.h"
#include "panel/setup_problems.h"
#include "panel/sleep_time.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/program_colours.h"
#include "resources/catalogue.h"
#include "resources/control_captions.h"
#include "resources/control_texts.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/message_ids.h"

using namespace lumora;

namespace {

using namespace main_panel_ids;
constexpr auto kHandshakePeriod = std::chrono::milliseconds(50000);
// Caption, system menu, minimise and close boxes; the size is fixed, so no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

constexpr ControlCaption kCaptions[] = {{kResetButton, kMessageReset},
                                        {kSleepTimeButton, kMessageSleepTime},
                                        {kAdvanceButton, kMessageAdvance},
                                        {kExitButton, kMessageExit},
                                        {kLimitCaption, kMessageClicksBeforeLocking}};

// Enabled once the keyboard is connected, in this order.
constexpr int kCommandButtons[] = {kSleepTimeButton, kAdvanceButton, kResetButton};

QFont ArialFont(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace

CLumoraDlg::CLumoraDlg(DeviceLink& link, QWidget* parent)
    : QDialog(parent),
      m_link(link),
      m_captionFont(ArialFont(20)),
      m_limitFont(ArialFont(24)),
      // Closing the firmware/layout dialog closes the panel too (the program ends).
      m_pFirmwareDlg(std::make_unique<CFirmware>(
          link,
          [this] {
              QMetaObject::invokeMethod(
                  this, [this] { close(); }, Qt::QueuedConnection);
          },
          this)),
      m_pSleepTimeDlg(std::make_unique<CSleepTime>(this)) {
    m_link.g_holdHandshake = 0;
    InstallPanelAccessibility();
    setWindowFlags(kWindowFlags);
    BuildDialog(*this, FindDialogTemplate(kTemplate));
    m_gauge = FindControl(*this, kGauge);
    m_problemLine = new SetupProblemLine(*this);
    // Count responses arrive on whichever thread waited for them.
    m_link.SetTouchCountHandler([this](float count) { RedrawGauge(count); });
}

CLumoraDlg::~CLumoraDlg() {
    DestroyWindow();
    // The link outlives the panel; later exchanges must not redraw a gauge that is gone.
    m_link.SetTouchCountHandler(nullptr);
}

void CLumoraDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CLumoraDlg::OnInitDialog() {
    for (const ControlCaption& caption : kCaptions) {
        FindControl(*this, caption.control)->setProperty("text", LoadString(caption.message));
    }
    auto* caption = FindControl(*this, kLimitCaption);
    auto* label = FindControl(*this, kLimitLabel);
    caption->setFont(m_captionFont);
    label->setFont(m_limitFont);
    // A caption that wraps to two lines (French) would be cut off at the template height.
    caption->resize(caption->width(),
                    std::max(caption->height(), caption->heightForWidth(caption->width())));
    SetTextColour(*caption, kCaptionGrey);
    SetTextColour(*label, kPanelCyan);
    setWindowIcon(ApplicationIcon());
    setWindowTitle(LoadString(kMessageProgramTitle));
    ShowControlTexts(*this, kTemplate);

    // Position 1 is the top, as on every vertical slider of the platform the panel
    // comes from; the arrow keys move the thumb the way they point.
    m_slider = FindControlAs<QSlider>(*this, kLimitSlider);
    m_slider->setInvertedAppearance(true);
    m_slider->setInvertedControls(true);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setRange(kLimitSliderMin, kLimitSliderMax);
    m_slider->setValue(kLimitSliderMax);
    m_lockLimit = LockLimitAt(m_slider->value());
    connect(m_slider, &QSlider::valueChanged, this, &CLumoraDlg::OnLimitCustomDraw);
    // The slider only scales the gauge; from there no key can touch the keyboard.
    m_slider->setFocus();

    const std::pair<int, void (CLumoraDlg::*)()> handlers[] = {
        {kResetButton, &CLumoraDlg::OnReset},
        {kSleepTimeButton, &CLumoraDlg::OnSleepTime},
        {kAdvanceButton, &CLumoraDlg::OnAdvance},
        {kExitButton, &CLumoraDlg::OnExit}};
    for (const auto& [id, handler] : handlers) {
        connect(FindControlAs<QAbstractButton>(*this, id), &QAbstractButton::clicked, this,
                handler);
    }

    connect(&m_handshakeTimer, &QTimer::timeout, this, &CLumoraDlg::OnTimer);
    m_handshakeTimer.start(kHandshakePeriod);
    m_connectWorker.Start([this](CancelToken& cancel) { return ConnectAttempt(cancel); });
}

bool CLumoraDlg::ConnectAttempt(CancelToken& cancel) {
    m_link.FindDevice();
    PostSetupProblem(ProblemText());
    if (m_link.g_deviceOpen == 0) {
        return false;
    }
    EnableCommandButtons();
    m_handshakeUnanswered = !HandshakeAndReadCount(m_link, cancel);
    PostSetupProblem(ProblemText());
    return true;
}

QString CLumoraDlg::ProblemText() const {
    return SetupProblemText(m_link, m_handshakeUnanswered);
}

void CLumoraDlg::PostSetupProblem(const QString& text) {
    // The search repeats ten times a second; the window hears only of changes.
    if (text == m_postedProblem) {
        return;
    }
    m_postedProblem = text;
    m_threadCalls.Post([this, text] { m_problemLine->ShowProblem(text); });
}

void CLumoraDlg::EnableCommandButtons() {
    m_threadCalls.Post([this] {
        for (int id : kCommandButtons) {
            FindControl(*this, id)->setEnabled(true);
        }
    });
}

void CLumoraDlg::RedrawGauge(float count) {
    m_threadCalls.Post([this, count] {
        ShowGaugeChange();
        emit touchCountShown(count);
    });
}

void CLumoraDlg::OnTimer() {
    // A problem put right while the panel runs (app.ini edited) leaves the window.
    m_problemLine->ShowProblem(ProblemText());
    if (m_link.g_holdHandshake != 0) {
        return;
    }
    // While another program has the keyboard (a firmware transfer, say), this
    // round is skipped rather than waited for on the user-interface thread.
    auto exchange = m_link.LockExchange(std::chrono::milliseconds(0));
    if (exchange.held()) {
        m_handshakeUnanswered =
            !m_link.Handshake() && HidLink::lastError().failure == LinkFailure::NoAnswer;
        m_problemLine->ShowProblem(ProblemText());
    }
}

void CLumoraDlg::OnLimitCustomDraw() {
    const float limit = LockLimitAt(m_slider->value());
    if (limit == m_lockLimit) {
        return;
    }
    m_lockLimit = limit;
    FindControl(*this, kLimitLabel)->setProperty("text", NumberText(limit));
    ShowGaugeChange();
}

void CLumoraDlg::ShowGaugeChange() {
    m_gauge->update();
    AnnounceGaugeChange(*m_gauge);
}

void CLumoraDlg::OnDrawItem(int controlId, QPainter& painter, const QRect& rect, unsigned state) {
    if (controlId == kGauge) {
        // The control is wider than tall, more so with this platform's wider dialog font;
        // centring the square keeps the ring above the buttons.
        const int side = std::min(rect.width(), rect.height());
        painter.translate((rect.width() - side) / 2, (rect.height() - side) / 2);
        PaintGauge(painter, side, m_link.touchCount(), m_lockLimit,
                   {LoadString(kMessageClicked), LoadString(kMessageTimes)});
        return;
    }
    const bool grey = (state & (DrawItemPressed | DrawItemDisabled)) != 0;
    PaintPanelButton(painter, rect, PanelButtonColour(controlId, grey),
                     FindControlAs<QAbstractButton>(*this, controlId)->text());
}

void CLumoraDlg::OnReset() {
    m_link.SendPlainCommand(CMD_RESET_COUNT);
    m_link.SendPlainCommand(CMD_READ_COUNT);
}

void CLumoraDlg::OnSleepTime() {
    m_pSleepTimeDlg->m_pParent = this;
    m_pSleepTimeDlg->exec();
}

void CLumoraDlg::OnAdvance() {
    m_pFirmwareDlg->exec();
}

void CLumoraDlg::OnExit() {
    // The connect worker and the timer end first, so that the leave is the last report
    // the keyboard gets.
    DestroyWindow();
    m_link.LeaveDevice();
    QDialog::reject();
}

void CLumoraDlg::EndSession() {
    m_pFirmwareDlg->EndSession();
    OnExit();
}

void CLumoraDlg::reject() {
    OnExit();
}

void CLumoraDlg::done(int result) {
    DestroyWindow();
    QDialog::done(result);
}

void CLumoraDlg::DestroyWindow() {
    m_handshakeTimer.stop();
    m_connectWorker.Stop();
}
