// The main panel driven by control id against the simulated keyboard.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "device/keyboard_identity.h"
#include "device/report_frame.h"
#include "device/udev_rule.h"
#include "platform/debug_output.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "sim/sim_transport.h"
#include "sim_panel.h"
#include "start_keys.h"

using namespace lumora;

namespace {

// Control ids looked up in the panel by FindControl; kReset's 1009 is also the id
// SimPanel::ShowConnected polls, so the two must stay equal.
constexpr int kReset = 1009;
constexpr int kExit = 1010;
constexpr int kAdvance = 1011;
constexpr int kSleepTime = 1012;
constexpr int kSlider = 1014;
constexpr int kLimitLabel = 1015;
// The exact wire text of the leave report, compared whole rather than by prefix, so any change in
// its bytes fails every test that closes a connected panel.
constexpr auto kLeaveReport = "01 0f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10";

// Precondition: the id must name a control in the panel, since the lookup's result is used without
// a check.
bool Enabled(CLumoraDlg& panel, int id) {
    return FindControl(panel, id)->isEnabled();
}

// A real mouse click, so the button's own clicked handling runs as it would for a user; the id
// must name a QAbstractButton.
void Click(CLumoraDlg& panel, int id) {
    QTest::mouseClick(FindControlAs<QAbstractButton>(panel, id), Qt::LeftButton);
}

// Only the initial count differs from the default options; for example, WithCount(12345) makes the
// link's touchCount 12345.0f once the first count read is answered.
SimOptions WithCount(std::uint32_t count) {
    SimOptions options;
    options.initialCount = count;
    return options;
}

// The three routes by which the closing test ends the panel; each data row picks one.
enum class Closing { ExitButton, EscapeKey, CloseBox };

// A keyboard that is attached but that this user may not open (no udev rule).
class LockedOutTransport : public HidTransport {
public:
    // The same constant feeds both Enumerate and the expected no-access message, so the two paths
    // cannot drift apart.
    static constexpr char kPath[] = "/dev/hidraw7";
    // Reports one interface with the keyboard's own vendor, product and version ids, so the panel
    // sees the keyboard as present.
    std::vector<HidInterfaceInfo> Enumerate() override {
        return {{kPath, kKeyboardVendorId, kKeyboardProductId, kKeyboardVersion, false}};
    }
    // Opening always fails; the set-up problem test expects this to show as lumoractl's no-access
    // message, not as a missing keyboard.
    std::unique_ptr<HidConnection> Open(const std::string&) override { return nullptr; }
    bool SharedAcrossProcesses() const override { return false; }
};

// Sound and BadHandshakeText build the same default panel; the bad text comes only from the
// app.ini the test writes afterwards.
enum class SetUp { Sound, NoHandshakeText, BadHandshakeText, LockedOut };

// NoHandshakeText passes an empty fallback, so with no app.ini entry there is no handshake text;
// LockedOut keeps the demo text, so access is its only problem.
std::unique_ptr<SimPanel> PanelFor(SetUp setUp) {
    switch (setUp) {
        case SetUp::Sound:
        case SetUp::BadHandshakeText:
            return std::make_unique<SimPanel>();
        case SetUp::NoHandshakeText:
            return std::make_unique<SimPanel>(
                MakeSimulatedTransport(std::make_shared<SimKeyboard>()), "");
        case SetUp::LockedOut:
            return std::make_unique<SimPanel>(std::make_unique<LockedOutTransport>(),
                                              kSimDemoHandshakeText);
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

}  // namespace

// Each slot builds its own SimPanel, so no device, trace or program folder carries over between
// tests.
class PanelDialogTest : public QObject {
    Q_OBJECT

private slots:
    void connectingEnablesTheCommandButtonsAndReadsTheCount() {
        SimPanel sim(WithCount(12345));
        QVERIFY(!Enabled(sim.panel(), kReset));
        QVERIFY(!Enabled(sim.panel(), kSleepTime));
        QVERIFY(sim.ShowConnected());
        // Polled, because the buttons are enabled by the connect worker's posts to this thread,
        // not at once by show.
        QTRY_VERIFY(Enabled(sim.panel(), kReset) && Enabled(sim.panel(), kSleepTime) &&
                    Enabled(sim.panel(), kAdvance));
        QCOMPARE(sim.link().touchCount(), 12345.0f);
        const QStringList sent = sim.TakeSentReports();
        QCOMPARE(sent.size(), 5);  // two handshakes of two packets, then the count read
        // Indices 0 and 2 are the first packets of the two handshakes, and index 4 is the count
        // read.
        QVERIFY(sent[0].startsWith("01 01 0e") && sent[2].startsWith("01 01 0e"));
        QVERIFY(sent[4].startsWith("01 02 00"));
    }

    // A main window of its own, with a task-bar entry and a minimise box.
    void panelIsANormalTopLevelWindow() {
        // NoKeyboard keeps the worker from connecting; only the window type and flags are checked.
        SimPanel sim(SimPanel::NoKeyboard());
        QCOMPARE(sim.panel().windowType(), Qt::Window);
        QVERIFY(sim.panel().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(sim.panel().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    // At start the focus is on the slider: Return, keypad Enter and Space send nothing
    // and leave the count as it was; Escape sends the leave alone.
    void keysAtStartSendNothingButTheLeaveOnEscape_data() { AddStartKeyRows(); }
    // The count of 640 must survive the key: a key that triggered Reset would bring it to 0, as in
    // the reset test, and fail the last compare.
    void keysAtStartSendNothingButTheLeaveOnEscape() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        SimPanel sim(WithCount(640));
        QVERIFY(sim.ShowConnected());
        // The panel must be the active window before the key is pressed, or the focus check and
        // the key press would not reach the slider.
        QVERIFY(QTest::qWaitForWindowActive(&sim.panel()));
        QCOMPARE(sim.panel().focusWidget(), FindControl(sim.panel(), kSlider));
        // Drops the connect traffic, so the next take holds only what the key caused.
        sim.TakeSentReports();
        PressInWindow(sim.panel(), key, modifiers);
        const bool escape = key == Qt::Key_Escape;
        // Escape must yield exactly the leave report and hide the panel; every other start key
        // must send nothing and leave it visible.
        QCOMPARE(sim.TakeSentReports(), escape ? QStringList{kLeaveReport} : QStringList{});
        QCOMPARE(sim.panel().isVisible(), !escape);
        QCOMPARE(sim.link().touchCount(), 640.0f);
    }

    // Exit while the keyboard keeps silent about the first handshake's text: the
    // worker's wait ends at once and nothing follows the leave.
    void exitStopsTheConnectWorkerBeforeTheLeave() {
        SimOptions silent;
        silent.faults.silentReport = 2;
        SimPanel sim(silent);
        sim.panel().show();
        QStringList sent;
        // TakeSentReports empties the trace on each call, so the reports are gathered across
        // polls; the wait succeeds only while the total is exactly two.
        QVERIFY(QTest::qWaitFor([&] {
            sent << sim.TakeSentReports();
            return sent.size() == 2;
        }));
        Click(sim.panel(), kExit);
        sent << sim.TakeSentReports();
        // Two handshake packets plus the leave: no further handshake packet or count read got in,
        // so the worker had stopped before the leave went out.
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent[0].startsWith("01 01 0e"));
        QCOMPARE(sent[2], kLeaveReport);
        QVERIFY(!sim.panel().isVisible());
    }

    // Set-up problems show in the window, in the words lumoractl uses; the window grows
    // by the line.
    void setUpProblemsAreShownInTheWindow_data() {
        // message is the string id passed to LoadString, or 0 when no problem line is expected;
        // the 520 and 521 rows both use LockedOut and differ only in the rule file.
        QTest::addColumn<SetUp>("setUp");
        QTest::addColumn<int>("message");
        QTest::newRow("sound") << SetUp::Sound << 0;
        QTest::newRow("no handshake text") << SetUp::NoHandshakeText << 500;
        QTest::newRow("bad handshake text") << SetUp::BadHandshakeText << 501;
        QTest::newRow("no access, no udev rule") << SetUp::LockedOut << 520;
        QTest::newRow("no access, udev rule installed") << SetUp::LockedOut << 521;
    }
    void setUpProblemsAreShownInTheWindow() {
        QFETCH(SetUp, setUp);
        QFETCH(int, message);
        QTemporaryDir rules;
        // Only the 521 row puts a file under the rule's name into the temporary folder.
        if (message == 521) {
            QFile rule(rules.filePath(QString::fromUtf8(kUdevRuleName)));
            QVERIFY(rule.open(QIODevice::WriteOnly));
            rule.write("KERNEL\n");
        }
        // Rules are looked for only in the temporary folder, so rules installed on the test
        // machine cannot change the message; the guard clears the override on every exit,
        // including a failed QVERIFY.
        SetUdevRuleFoldersOverride({rules.path().toStdString()});
        const auto restoreRules = qScopeGuard([] { SetUdevRuleFoldersOverride({}); });
        const std::unique_ptr<SimPanel> sim = PanelFor(setUp);
        // The app.ini path lies in the sim's temporary program folder and is also the argument
        // formatted into the expected message.
        const QString appIni = sim->folder() + QStringLiteral("/app.ini");
        // Written after the panel is built but before it is shown; the row relies on app.ini being
        // read no earlier than that.
        if (setUp == SetUp::BadHandshakeText) {
            QFile file(appIni);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[device]\nhandshake=too short\n");
        }
        // The height before show is the template's; any problem line must be added below it.
        const int templateHeight = sim->panel().height();
        sim->panel().show();
        // Reset becomes enabled in every row, failing ones included, so it signals that set-up has
        // run.
        QTRY_VERIFY(Enabled(sim->panel(), kReset));
        auto* line = sim->panel().findChild<QLabel*>(QStringLiteral("setupProblem"));
        // The label is found in every row; it is visible only when a message is expected.
        QCOMPARE(line->isVisible(), message != 0);
        if (message == 0) {
            QCOMPARE(sim->panel().height(), templateHeight);
            return;
        }
        // The panel's words for a keyboard that may not be opened are lumoractl's.
        const QString expected =
            setUp == SetUp::LockedOut
                ? QString::fromStdString(NoAccessMessage(LockedOutTransport::kPath))
                : FormatMessage(LoadString(message), {appIni});
        QCOMPARE(line->text(), expected);
        // The line lies wholly below the template area, and the window has grown to hold its
        // bottom edge.
        QVERIFY(line->geometry().top() >= templateHeight);
        QVERIFY(sim->panel().height() > line->geometry().bottom());
    }

    // The rows show the limit falling by 1000 for each step up in position: 999 gives 2,000, 500
    // gives 501,000 and 1 gives 1,000,000.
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
        // The panel starts at a limit of 1,000, the same value the maximum gives below.
        QCOMPARE(sim.panel().m_lockLimit, 1000.0f);
        QCOMPARE(text->text(), "1,000");
        slider->setValue(position);
        QCOMPARE(sim.panel().m_lockLimit, limit);
        QCOMPARE(text->text(), label);
        // Moving back to the maximum restores 1,000, so the limit and label follow the slider both
        // ways.
        slider->setValue(slider->maximum());
        QCOMPARE(sim.panel().m_lockLimit, 1000.0f);
        QCOMPARE(text->text(), "1,000");
    }

    void resetSendsResetThenReadAndTakesTheNewCount() {
        SimPanel sim(WithCount(777));
        QVERIFY(sim.ShowConnected());
        QCOMPARE(sim.link().touchCount(), 777.0f);
        // Drops the connect traffic, so only the reset's reports are counted.
        sim.TakeSentReports();
        Click(sim.panel(), kReset);
        const QStringList sent = sim.TakeSentReports();
        qDebug() << sent;
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].startsWith("01 03 00"));
        QVERIFY(sent[1].startsWith("01 02 00"));
        // The count comes back as 0 from the read that follows the reset, not from a local clear
        // of the count.
        QCOMPARE(sim.link().touchCount(), 0.0f);
    }

    // The link outlives its panel; exchanges after the panel has gone reach no gauge.
    void theLinkWorksOnAfterThePanelHasGone() {
        SimPanel sim(WithCount(4321));
        QVERIFY(sim.ShowConnected());
        // Only the panel is destroyed; the link and the simulated keyboard live on.
        sim.DestroyPanel();
        // The read must still succeed and update touchCount to 4321 with no panel left to show it.
        QVERIFY(sim.link().SendPlainCommand(CMD_READ_COUNT));
        QCOMPARE(sim.link().touchCount(), 4321.0f);
        QVERIFY(sim.link().LeaveDevice());
    }

    // Exit, Escape and the close box take leave of the keyboard, when there is one,
    // and close the panel; without a keyboard the worker is still searching.
    void closingTakesLeaveAndEndsThePanel_data() {
        // Rows without a keyboard use NoKeyboard, so no leave is due; the worker's debug output is
        // checked instead.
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
            // With a keyboard the panel must be fully connected first, so a leave is owed when it
            // closes.
            QVERIFY(sim.ShowConnected());
        } else {
            sim.panel().show();
        }
        sim.TakeSentReports();
        // Captures debug output from here on; the rows without a keyboard expect the
        // still-searching worker's message in it.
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
        // Every closing route ends the dialog as rejected.
        QCOMPARE(sim.panel().result(), int(QDialog::Rejected));
        if (keyboard) {
            QCOMPARE(sim.TakeSentReports(), QStringList{kLeaveReport});
            // After the leave the link must show the device as no longer open.
            QCOMPARE(sim.link().g_deviceOpen.load(), 0);
        } else {
            QVERIFY(debug.contains("Can't find device!"));
        }
    }
};

QTEST_MAIN(PanelDialogTest)
#include "panel_dialog_test.moc"
