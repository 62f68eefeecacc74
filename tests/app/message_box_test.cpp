/*
 * Checks ShowMessageBox both through its hook and as a real QMessageBox. The application name is
 * set once for the run and serves as the title whenever no caption is given. Cleanup clears the
 * hook after each test, so the last test reaches a real box. With a hook set, a call made from a
 * worker thread must still run the hook on the UI thread and return Ok.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "platform/ui/message_box.h"

namespace {

// Upper bound on waiting for the worker thread to finish.
constexpr int kTimeoutMs = 60000;
const QString kAppName = QStringLiteral("Lumora Keyboard V4.6.5");

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lumora::SetApplicationName(kAppName); }
    void cleanup() { lumora::SetMessageBoxHook({}); }
    void hookRunsOnTheUiThread_data();
    void hookRunsOnTheUiThread();
    void realBoxHasOkOnlyNoIconAndItsOwner();
};

void MessageBoxTest::hookRunsOnTheUiThread_data() {
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("worker, application name") << true << QString() << kAppName;
    QTest::newRow("worker, caption") << true << QStringLiteral("Sleep Time") << "Sleep Time";
    QTest::newRow("ui thread, application name") << false << QString() << kAppName;
}

void MessageBoxTest::hookRunsOnTheUiThread() {
    QFETCH(bool, fromWorker);
    QFETCH(QString, caption);
    QFETCH(QString, title);

    QStringList shown;
    QThread* shownOn = nullptr;
    // The hook stands in for the box: it records the text, the title and the thread it ran on.
    lumora::SetMessageBoxHook([&](const QString& text, const QString& boxTitle) {
        shown << text << boxTitle;
        shownOn = QThread::currentThread();
    });
    // Starts apart from Ok, so the last check shows that the call really set it.
    int result = 0;
    const auto show = [&] {
        result = lumora::ShowMessageBox(nullptr, QStringLiteral("Hi"), caption);
    };
    if (fromWorker) {
        // The worker waits for the box, so it finishes only after the hook has run.
        std::unique_ptr<QThread> worker(QThread::create(show));
        // The spy is attached before start so that a quick finish is not missed.
        QSignalSpy finished(worker.get(), &QThread::finished);
        worker->start();
        QVERIFY(finished.wait(kTimeoutMs));
    } else {
        show();
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("Hi"), title}));
    QCOMPARE(shownOn, QThread::currentThread());
    QCOMPARE(result, int(QMessageBox::Ok));
}

void MessageBoxTest::realBoxHasOkOnlyNoIconAndItsOwner() {
    // The defaults differ from the expected values, so a box that the timer never saw fails the
    // checks.
    struct Seen {
        QMessageBox::StandardButtons buttons;
        int buttonCount = 0;
        QMessageBox::Icon icon = QMessageBox::Information;
        QWidget* parent = nullptr;
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
    } seen;
    QWidget owner;
    owner.show();
    // A zero timer fires once the box's modal loop is running, so it finds the box as the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            seen = {box->standardButtons(),
                    static_cast<int>(box->buttons().size()),
                    box->icon(),
                    box->parentWidget(),
                    box->windowTitle(),
                    box->text(),
                    box->textFormat()};
        }
        // Closing whatever is on top ends the modal loop, so ShowMessageBox returns even when the
        // top widget is not a message box.
        if (top != nullptr) {
            top->close();
        }
    });
    const QString fileText = QStringLiteral("File:\n<segment1.bin>");
    QCOMPARE(lumora::ShowMessageBox(&owner, fileText), int(QMessageBox::Ok));
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.parent, &owner);
    QCOMPARE(seen.title, kAppName);
    // Shown as written: the line break as a line break, "<...>" not as markup.
    QCOMPARE(seen.text, fileText);
    QCOMPARE(seen.format, Qt::PlainText);
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
