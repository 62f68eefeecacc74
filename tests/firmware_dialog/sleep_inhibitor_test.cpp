// The sleep inhibitor where there is no system bus: it holds nothing, says why, and
// lets the caller go on.
#include <QTest>

#include "firmware/dialog/sleep_inhibitor.h"
#include "platform/debug_output.h"

class SleepInhibitorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/lumora-system-bus");
    }

    void withoutSystemBusHoldsNothing() {
        lumora::DebugCapture capture;
        {
            SleepInhibitor inhibitor;
            QVERIFY(!inhibitor.held());
        }
        QVERIFY(capture.contains("No sleep inhibitor: no system bus"));
    }
};

QTEST_GUILESS_MAIN(SleepInhibitorTest)
#include "sleep_inhibitor_test.moc"
