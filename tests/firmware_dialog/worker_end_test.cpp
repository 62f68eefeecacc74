// Every action of the Firmware/Layout dialog ends idle or closed, whatever the keyboard
// does: absent, silent, refusing the handshake, with nothing newer to send, or well.
#include <QLineEdit>

#include "dialog_fixture.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

using namespace lumora;
using namespace lumora::test;

namespace {

enum class Action { Version, FileUpdate, AutoUpdate, Layout, Rename };
enum class Keyboard { Absent, Silent, RefusesHandshake, NothingNewer, Answers };

// Every action button but Update, which only File enables.
constexpr int kIdleEnabled[] = {kFile, kAutoUpdate, kConfig, kLayoutOk, kRenameOk, kVersion};
constexpr char kOtherHandshakeText[] = "OtherDemo12345";
// Answers that come long after the link has stopped waiting for them.
constexpr std::chrono::hours kSilence{1};

SimOptions OptionsFor(Keyboard keyboard) {
    SimOptions options;
    if (keyboard == Keyboard::Absent) {
        options.vendorId = 0;
    } else if (keyboard == Keyboard::Silent) {
        options.latency = kSilence;
    }
    return options;
}

void Start(DialogFixture& fixture, Action action, Keyboard keyboard) {
    const bool newer = keyboard != Keyboard::NothingNewer;
    switch (action) {
        case Action::Version:
            QTest::mouseClick(&fixture.Button(kVersion), Qt::LeftButton);
            break;
        case Action::FileUpdate:
            fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, 1500));
            break;
        case Action::AutoUpdate:
            fixture.WriteImage(newer ? kNewerBluetoothImage : kSameMainboardImage, 700);
            QTest::mouseClick(&fixture.Button(kAutoUpdate), Qt::LeftButton);
            break;
        case Action::Layout:
            QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
            break;
        case Action::Rename:
            FindControlAs<QLineEdit>(fixture.dialog(), kNameEdit)->setText("Ward 9");
            QTest::mouseClick(&fixture.Button(kRenameOk), Qt::LeftButton);
            break;
    }
}

bool Idle(DialogFixture& fixture) {
    return std::ranges::all_of(kIdleEnabled,
                               [&](int id) { return fixture.Button(id).isEnabled(); }) &&
           !fixture.Button(kUpdate).isEnabled();
}

}  // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Keyboard)

class WorkerEndTest : public QObject {
    Q_OBJECT

private slots:
    void everyActionEndsIdleOrClosed_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Keyboard>("keyboard");
        // Empty: the dialog closes after a finished transfer.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("closes");
        const std::pair<Action, const char*> actions[] = {{Action::Version, "version"},
                                                          {Action::FileUpdate, "file update"},
                                                          {Action::AutoUpdate, "auto update"},
                                                          {Action::Layout, "layout"},
                                                          {Action::Rename, "rename"}};
        const QString absent = LoadString(kMessageKeyboardNotFound);
        const QString silent = LoadString(kMessageHandshakeUnanswered);
        const QString refused = LoadString(kMessageCommunicationFailure);
        for (const auto& [action, name] : actions) {
            const QByteArray row(name);
            QTest::newRow(row + ", no keyboard")
                << action << Keyboard::Absent << QStringList{absent} << false;
            QTest::newRow(row + ", silent keyboard")
                << action << Keyboard::Silent << QStringList{silent} << false;
            QTest::newRow(row + ", refused handshake")
                << action << Keyboard::RefusesHandshake << QStringList{refused} << false;
            QTest::newRow(row + ", success")
                << action << Keyboard::Answers << QStringList{} << (action != Action::Version);
        }
        QTest::newRow("auto update, nothing newer")
            << Action::AutoUpdate << Keyboard::NothingNewer
            << QStringList{LoadString(kMessageMainboardLatest)} << false;
    }
    void everyActionEndsIdleOrClosed() {
        QFETCH(Action, action);
        QFETCH(Keyboard, keyboard);
        QFETCH(QStringList, boxes);
        QFETCH(bool, closes);
        DialogFixture fixture(OptionsFor(keyboard),
                              keyboard == Keyboard::RefusesHandshake ? kOtherHandshakeText : "");
        Start(fixture, action, keyboard);
        if (closes) {
            QTRY_VERIFY(!fixture.dialog().isVisible());
        } else {
            QTRY_VERIFY(Idle(fixture));
            QVERIFY(fixture.dialog().isVisible());
            // The status line tells the failure, never a step that did not finish.
            const QString last = fixture.statuses.last();
            QVERIFY2(last != LoadString(kMessageAdapterFound), qPrintable(last));
            QVERIFY2(last != LoadString(kMessageChecking), qPrintable(last));
            if (!boxes.isEmpty()) {
                QCOMPARE(last, boxes.last());
            }
        }
        QCOMPARE(fixture.boxes, boxes);
    }
};

QTEST_MAIN(WorkerEndTest)
#include "worker_end_test.moc"
