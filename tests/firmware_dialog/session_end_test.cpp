// The end of the session with the Firmware/Layout dialog open, on the simulated
// keyboard: a stop signal ends it as a close would, asking nothing, and stops a
// transfer with its advice in the debugger output.
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "dialog_fixture.h"
#include "platform/debug_output.h"
#include "platform/ui/session_end.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

using namespace lumora;
using namespace lumora::test;

namespace {

constexpr std::uint8_t kBluetoothCode = 0x12;

bool AnyMatches(const std::vector<std::string>& messages, const QRegularExpression& pattern) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
        return pattern.match(QString::fromStdString(message)).hasMatch();
    });
}

}  // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void aStopSignalMidTransferStopsItAndLeavesTheAdviceInTheDebugOutput() {
        // Acknowledgements slow enough for the signal to land mid-image.
        SimOptions options;
        options.latency = std::chrono::milliseconds(20);
        DialogFixture fixture(options);
        const SessionEnd sessionEnd([&] { fixture.dialog().EndSession(); });
        DebugCapture capture;
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, 16 * 1024));
        QTRY_VERIFY(!fixture.statuses.isEmpty() && fixture.statuses.last().endsWith(u'%'));

        raise(SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.dialog().isVisible(), 20000);

        QCOMPARE(fixture.programEnds, 1);
        QCOMPARE(fixture.boxes, QStringList());
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
        QVERIFY(AnyMatches(capture.messages(),
                           QRegularExpression("The update was stopped at block \\d+: the Bluetooth "
                                              "module was not updated .* Unplug the keyboard, plug "
                                              "it in again")));
        // The leave is the last report.
        QVERIFY(fixture.sim().TakeSentReports().last().startsWith("01 0f "));
    }

    // The user stopped the transfer and the box with the advice is still open when
    // the session ends: the box goes, its advice stays in the debugger output.
    void theAdviceOfAStopStillOpenIsKeptWhenTheSessionEnds() {
        SimOptions options;
        options.latency = std::chrono::milliseconds(20);
        DialogFixture fixture(options);
        const SessionEnd sessionEnd([&] { fixture.dialog().EndSession(); });
        DebugCapture capture;
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, 64 * 1024));
        QTRY_VERIFY(!fixture.statuses.isEmpty() && fixture.statuses.last().endsWith(u'%'));

        // Real boxes: the question, answered Stop, and then the advice, which the
        // session's end meets open.
        SetMessageBoxHook({});
        QTimer boxWatch;
        QObject::connect(&boxWatch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == LoadString(kMessageStopButton)) {
                    button->click();
                    return;
                }
            }
            boxWatch.stop();
            raise(SIGTERM);
        });
        boxWatch.start(1);
        fixture.dialog().close();
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.dialog().isVisible(), 20000);

        QCOMPARE(fixture.programEnds, 1);
        QVERIFY(!boxWatch.isActive());
        QVERIFY(AnyMatches(capture.messages(),
                           QRegularExpression("The update was stopped at block \\d+: the Bluetooth "
                                              "module was not updated")));
    }

    void aStopSignalWithNoTransferEndsAsACloseWould() {
        DialogFixture fixture;
        const SessionEnd sessionEnd([&] { fixture.dialog().EndSession(); });
        DebugCapture capture;
        fixture.sim().TakeSentReports();

        raise(SIGHUP);
        QTRY_COMPARE(fixture.programEnds, 1);

        QVERIFY(!fixture.dialog().isVisible());
        QCOMPARE(fixture.boxes, QStringList());
        QCOMPARE(capture.messages(), std::vector<std::string>());
        QVERIFY(fixture.sim().TakeSentReports().last().startsWith("01 0f "));
    }
};

QTEST_MAIN(SessionEndTest)
#include "session_end_test.moc"
