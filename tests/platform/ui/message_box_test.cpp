#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "platform/ui/message_box.h"

namespace {

constexpr int kTimeoutMs = 60000;
const QString kAppName = QStringLiteral("Lumora Keyboard V4.6.5");
const QString kOkText = QStringLiteral("确定");

// Runs show on a worker thread and returns when the worker has ended.
bool RunOnWorker(const std::function<void()>& show) {
    std::unique_ptr<QThread> worker(QThread::create(show));
    QSignalSpy finished(worker.get(), &QThread::finished);
    worker->start();
    return finished.wait(kTimeoutMs);
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lumora::SetMessageBoxTexts(kAppName, kOkText); }
    void cleanup() { lumora::SetMessageBoxHook({}); }
    void hookRunsOnTheUiThread_data();
    void hookRunsOnTheUiThread();
    void realBoxHasOkOnlyNoIconAndItsOwner();
    void boxIsAsWideAsItsTitle();
    void ownerDestroyedWhileTheBoxIsOpen_data();
    void ownerDestroyedWhileTheBoxIsOpen();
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
    lumora::SetMessageBoxHook([&](const QString& text, const QString& boxTitle) {
        shown << text << boxTitle;
        shownOn = QThread::currentThread();
    });
    int result = 0;
    const auto show = [&] {
        result = lumora::ShowMessageBox(nullptr, QStringLiteral("Hi"), caption);
    };
    if (fromWorker) {
        // The worker waits for the box, so it finishes only after the hook has run.
        QVERIFY(RunOnWorker(show));
    } else {
        show();
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("Hi"), title}));
    QCOMPARE(shownOn, QThread::currentThread());
    QCOMPARE(result, int(QMessageBox::Ok));
}

void MessageBoxTest::realBoxHasOkOnlyNoIconAndItsOwner() {
    struct Seen {
        QMessageBox::StandardButtons buttons;
        int buttonCount = 0;
        QString okText;
        QMessageBox::Icon icon = QMessageBox::Information;
        QWidget* parent = nullptr;
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
    } seen;
    QWidget owner;
    owner.show();
    QTimer::singleShot(0, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            seen = {box->standardButtons(),
                    static_cast<int>(box->buttons().size()),
                    box->button(QMessageBox::Ok)->text(),
                    box->icon(),
                    box->parentWidget(),
                    box->windowTitle(),
                    box->text(),
                    box->textFormat()};
        }
        if (top != nullptr) {
            top->close();
        }
    });
    const QString fileText = QStringLiteral("File:\n<segment1.bin>");
    QCOMPARE(lumora::ShowMessageBox(&owner, fileText), int(QMessageBox::Ok));
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.okText, kOkText);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.parent, &owner);
    QCOMPARE(seen.title, kAppName);
    // Shown as written: the line break as a line break, "<...>" not as markup.
    QCOMPARE(seen.text, fileText);
    QCOMPARE(seen.format, Qt::PlainText);
}

// A short text under a long title: window managers draw titles in a bold face and put
// an icon and three buttons beside them, 100 pixels at least.
void MessageBoxTest::boxIsAsWideAsItsTitle() {
    const QString title = QStringLiteral("Configurateur clavier Z71 V4.6.5");
    int width = 0;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            width = box->width();
            box->close();
        }
    });
    lumora::ShowMessageBox(nullptr, QStringLiteral("OK"), title);
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
             qPrintable(QString::number(width)));
}

// The owner goes while its box is open (a dialog that closes itself): the box goes
// with it, once, and the caller carries on as if OK had been pressed.
void MessageBoxTest::ownerDestroyedWhileTheBoxIsOpen_data() {
    QTest::addColumn<bool>("fromWorker");
    QTest::newRow("worker") << true;
    QTest::newRow("ui thread") << false;
}

void MessageBoxTest::ownerDestroyedWhileTheBoxIsOpen() {
    QFETCH(bool, fromWorker);
    auto* owner = new QWidget;
    owner->show();
    QPointer<QMessageBox> box;
    bool sawBox = false;
    int result = 0;
    const auto show = [&] { result = lumora::ShowMessageBox(owner, QStringLiteral("Hi")); };
    if (fromWorker) {
        std::unique_ptr<QThread> worker(QThread::create(show));
        worker->start();
        QVERIFY(QTest::qWaitFor(
            [&] {
                box = owner->findChild<QMessageBox*>();
                sawBox = box != nullptr && box->isVisible();
                return sawBox;
            },
            kTimeoutMs));
        // The box goes with its owner at once, and with it the worker's wait.
        delete owner;
        QVERIFY(worker->wait(QDeadlineTimer(kTimeoutMs)));
    } else {
        QTimer::singleShot(0, [&] {
            box = owner->findChild<QMessageBox*>();
            sawBox = box != nullptr && box->isVisible();
            delete owner;
        });
        show();
    }
    QVERIFY(sawBox);
    QVERIFY(box.isNull());
    QCOMPARE(result, int(QMessageBox::Ok));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
