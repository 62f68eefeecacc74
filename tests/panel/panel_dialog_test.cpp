// The main panel driven by control id against the simulated keyboard.
#include <QAbstractButton>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "device/report_frame.h"
#include "platform/debug_output.h"
#include "platform/ui/dialog_builder.h"
#include "sim_panel.h"

using namespace lumora;

namespace {

constexpr int kReset = 1009;
constexpr int kExit = 1010;
constexpr int kAdvance = 1011;
constexpr int kSleepTime = 1012;
constexpr int kSlider = 1014;
constexpr int kLimitLabel = 1015;

bool Enabled(CLumoraDlg& panel, int id) {
    return FindControl(panel, id)->isEnabled();
}

void Click(CLumoraDlg& panel, int id) {
    QTest::mouseClick(FindControlAs<QAbstractButton>(panel, id), Qt::LeftButton);
}

SimOptions WithCount(std::uint32_t count) {
    SimOptions options;
    options.initialCount = count;
    return options;
}

enum class Closing { ExitButton, EscapeKey, CloseBox };

}  // namespace

class PanelDialogTest : public QObject {
    Q_OBJECT

private slots:
    void connectingEnablesTheCommandButtonsAndReadsTheCount() {
        SimPanel sim(WithCount(12345));
        QVERIFY(!Enabled(sim.panel(), kReset));
        QVERIFY(!Enabled(sim.panel(), kSleepTime));
        QVERIFY(sim.ShowConnected());
        QTRY_VERIFY(Enabled(sim.panel(), kReset) && Enabled(sim.panel(), kSleepTime) &&
                    Enabled(sim.panel(), kAdvance));
        QCOMPARE(sim.link().touchCount(), 12345.0f);
        const QStringList sent = sim.TakeSentReports();
        QCOMPARE(sent.size(), 5);  // two handshakes of two packets, then the count read
        QVERIFY(sent[0].startsWith("01 01 0e") && sent[2].startsWith("01 01 0e"));
        QVERIFY(sent[4].startsWith("01 02 00"));
    }

    void sliderSetsTheLockLimitAndItsLabel_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<float>("limit");
        QTest::addColumn<QString>("label");
        QTest::newRow("top") << 1 << 1000000.0f << "1,000,000";
        QTest::newRow("middle") << 500 << 501000.0f << "501,000";
        QTest::newRow("one step up") << 999 << 2000.0f << "2,000";
    }
    void sliderSetsTheLockLimitAndItsLabel() {
        QFETCH(int, position);
        QFETCH(float, limit);
        QFETCH(QString, label);
        SimPanel sim(SimPanel::NoKeyboard());
        sim.panel().show();
        auto* slider = FindControlAs<QSlider>(sim.panel(), kSlider);
        auto* text = FindControlAs<QLabel>(sim.panel(), kLimitLabel);
        QCOMPARE(sim.panel().m_lockLimit, 1000.0f);
        QCOMPARE(text->text(), "1,000");
        slider->setValue(position);
        QCOMPARE(sim.panel().m_lockLimit, limit);
        QCOMPARE(text->text(), label);
        slider->setValue(slider->maximum());
        QCOMPARE(sim.panel().m_lockLimit, 1000.0f);
        QCOMPARE(text->text(), "1,000");
    }

    void resetSendsResetThenReadAndTakesTheNewCount() {
        SimPanel sim(WithCount(777));
        QVERIFY(sim.ShowConnected());
        QCOMPARE(sim.link().touchCount(), 777.0f);
        sim.TakeSentReports();
        Click(sim.panel(), kReset);
        const QStringList sent = sim.TakeSentReports();
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].startsWith("01 03 00"));
        QVERIFY(sent[1].startsWith("01 02 00"));
        QCOMPARE(sim.link().touchCount(), 0.0f);
    }

    // The link outlives its panel; exchanges after the panel has gone reach no gauge.
    void theLinkWorksOnAfterThePanelHasGone() {
        SimPanel sim(WithCount(4321));
        QVERIFY(sim.ShowConnected());
        sim.DestroyPanel();
        QVERIFY(sim.link().SendPlainCommand(CMD_READ_COUNT));
        QCOMPARE(sim.link().touchCount(), 4321.0f);
        QVERIFY(sim.link().LeaveDevice());
    }

    // Exit, Escape and the close box take leave of the keyboard, when there is one,
    // and close the panel; without a keyboard the worker is still searching.
    void closingTakesLeaveAndEndsThePanel_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<Closing>("closing");
        QTest::newRow("exit, no keyboard") << false << Closing::ExitButton;
        QTest::newRow("escape, no keyboard") << false << Closing::EscapeKey;
        QTest::newRow("exit, keyboard") << true << Closing::ExitButton;
        QTest::newRow("close box, keyboard") << true << Closing::CloseBox;
    }
    void closingTakesLeaveAndEndsThePanel() {
        QFETCH(bool, keyboard);
        QFETCH(Closing, closing);
        SimPanel sim(keyboard ? SimOptions{} : SimPanel::NoKeyboard());
        if (keyboard) {
            QVERIFY(sim.ShowConnected());
        } else {
            sim.panel().show();
        }
        sim.TakeSentReports();
        DebugCapture debug;
        switch (closing) {
            case Closing::ExitButton:
                Click(sim.panel(), kExit);
                break;
            case Closing::EscapeKey:
                QTest::keyClick(&sim.panel(), Qt::Key_Escape);
                break;
            case Closing::CloseBox:
                sim.panel().close();
                break;
        }
        QVERIFY(!sim.panel().isVisible());
        QCOMPARE(sim.panel().result(), int(QDialog::Rejected));
        if (keyboard) {
            QCOMPARE(
                sim.TakeSentReports(),
                QStringList{QStringLiteral("01 0f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10")});
            QCOMPARE(sim.link().g_deviceOpen.load(), 0);
        } else {
            QVERIFY(debug.contains("Can't find device!"));
        }
    }
};

QTEST_MAIN(PanelDialogTest)
#include "panel_dialog_test.moc"
