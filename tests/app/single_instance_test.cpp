#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/activation.h"
#include "platform/private_folder.h"
#include "app/single_instance.h"
#include "resources/catalogue_texts.h"

using lumora::SingleInstance;

namespace {

// Safety net only: a started copy answers at once.
constexpr int kTimeoutMs = 60000;
const QString kTitle = QStringLiteral("Guard test");
const QString kScope = QStringLiteral(":1");

QString Title(lumora::Language language) {
    const std::string_view title = lumora::CatalogueText(299, language);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

bool SetMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// True when later hands over to running: its claim fails and running hears the request.
bool HandsOver(SingleInstance& later, SingleInstance& running) {
    QSignalSpy activations(&running, &SingleInstance::activationRequested);
    return !later.Claim() && activations.wait(kTimeoutMs);
}

qsizetype SocketCount(const QString& folder) {
    return QDir(folder).entryList(QDir::System).size();
}

// Waits, while copy runs, until folder holds count sockets.
bool WaitForSockets(const QString& folder, qsizetype count, const QProcess& copy) {
    QFileSystemWatcher watcher({folder});
    QSignalSpy changes(&watcher, &QFileSystemWatcher::directoryChanged);
    while (SocketCount(folder) < count) {
        if (copy.state() != QProcess::Running || !changes.wait(kTimeoutMs)) {
            return false;
        }
    }
    return true;
}

// A guard for kTitle and kScope in a private folder of a temporary folder.
struct GuardInTemporaryFolder {
    QTemporaryDir base;
    QString folder = base.filePath(QStringLiteral("private"));
    SingleInstance guard{kTitle, folder, kScope};
};

// A copy of the program in a folder of its own, so that its app.ini (the
// folder of the executable) is the one written here.
class ProgramCopy {
public:
    explicit ProgramCopy(const QByteArray& language = {}) {
        QFile::copy(QStringLiteral(LUMORA_EXECUTABLE), executable());
        if (!language.isEmpty()) {
            QFile ini(m_folder.filePath(QStringLiteral("app.ini")));
            ini.open(QIODevice::WriteOnly);
            ini.write("[Language]\nvalue=" + language + "\n");
        }
    }
    QString executable() const { return m_folder.filePath(QStringLiteral("lumora")); }

private:
    QTemporaryDir m_folder;
};

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void laterGuard_data();
    void laterGuard();
    void folderOthersCanReachRunsUnguarded_data();
    void folderOthersCanReachRunsUnguarded();
    void instanceFolder_data();
    void instanceFolder();
    void secondCopyHandsOverAndEnds();
    void copyInAnotherLanguageRunsOn();
    void socketLeftByAKilledCopyIsTakenOver();
    void bringToFront_data();
    void bringToFront();

private:
    // A runtime folder of each test's own keeps it apart from the other tests
    // and from copies of the program that a user is running.
    std::unique_ptr<QTemporaryDir> m_runtime;
    QString m_instanceFolder;
};

void SingleInstanceTest::init() {
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    QVERIFY(lumora::MakePrivateFolder(lumora::InstanceFolder()));
    m_instanceFolder = QFile::decodeName(lumora::InstanceFolder().c_str());
}

void SingleInstanceTest::laterGuard_data() {
    QTest::addColumn<bool>("otherFolder");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<bool>("handsOver");
    QTest::newRow("same folder and display") << false << kScope << true;
    QTest::newRow("another display") << false << QStringLiteral(":2") << false;
    QTest::newRow("another folder") << true << kScope << false;
}

// A later guard meets the running one only in the same folder and display;
// elsewhere it becomes the running instance of its own place.
void SingleInstanceTest::laterGuard() {
    QFETCH(bool, otherFolder);
    QFETCH(QString, scope);
    QFETCH(bool, handsOver);
    GuardInTemporaryFolder first;
    QVERIFY(first.guard.Claim());

    const QString laterFolder =
        otherFolder ? first.base.filePath(QStringLiteral("other")) : first.folder;
    SingleInstance later(kTitle, laterFolder, scope);
    if (handsOver) {
        QVERIFY(HandsOver(later, first.guard));
        return;
    }
    QVERIFY(later.Claim());
    SingleInstance third(kTitle, laterFolder, scope);
    QVERIFY(HandsOver(third, later));
}

void SingleInstanceTest::folderOthersCanReachRunsUnguarded_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("open to the group") << 0750 << false;
    QTest::newRow("open to all, like /tmp") << 01777 << false;
    QTest::newRow("a link to a private folder") << 0700 << true;
}

// What waits in such a folder may be another user's: the guard neither hands
// over to it nor removes it, and runs on.
void SingleInstanceTest::folderOthersCanReachRunsUnguarded() {
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    GuardInTemporaryFolder running;
    QVERIFY(running.guard.Claim());
    QString reached = running.folder;
    if (throughLink) {
        reached = running.base.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(running.folder, reached));
    }

    QVERIFY(SetMode(running.folder, static_cast<mode_t>(mode)));
    SingleInstance later(kTitle, reached, kScope);
    QVERIFY(later.Claim());

    QVERIFY(SetMode(running.folder, 0700));
    SingleInstance third(kTitle, running.folder, kScope);
    QVERIFY(HandsOver(third, running.guard));
}

void SingleInstanceTest::instanceFolder_data() {
    QTest::addColumn<int>("mode");  // of $XDG_RUNTIME_DIR; 0: not set
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("insideRuntime");
    QTest::newRow("private runtime folder") << 0700 << false << true;
    QTest::newRow("runtime folder open to the group") << 0750 << false << false;
    QTest::newRow("relative runtime folder") << 0700 << true << false;
    QTest::newRow("no runtime folder") << 0 << false << false;
}

void SingleInstanceTest::instanceFolder() {
    QFETCH(int, mode);
    QFETCH(bool, relative);
    QFETCH(bool, insideRuntime);
    QTemporaryDir runtime;
    if (mode == 0) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        QVERIFY(SetMode(runtime.path(), static_cast<mode_t>(mode)));
        const QString path =
            relative ? QDir::current().relativeFilePath(runtime.path()) : runtime.path();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    }
    const QString expected = insideRuntime ? runtime.filePath(QStringLiteral("lumora"))
                                           : QStringLiteral("/tmp/lumora-%1").arg(::geteuid());
    QCOMPARE(QFile::decodeName(lumora::InstanceFolder().c_str()), expected);
}

void SingleInstanceTest::secondCopyHandsOverAndEnds() {
    SingleInstance first(Title(lumora::Language::English));
    QVERIFY(first.Claim());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    ProgramCopy copy;  // no app.ini: English
    QProcess second;
    second.start(copy.executable(), {});
    QVERIFY(second.waitForFinished(kTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(activations.count() == 1 || activations.wait(kTimeoutMs));
}

void SingleInstanceTest::copyInAnotherLanguageRunsOn() {
    SingleInstance english(Title(lumora::Language::English));
    QVERIFY(english.Claim());
    QSignalSpy activations(&english, &SingleInstance::activationRequested);

    ProgramCopy copy("French");
    QProcess french;
    french.start(copy.executable(), {});
    QVERIFY(french.waitForStarted(kTimeoutMs));
    // Running on, it becomes the French instance and its socket appears.
    QVERIFY(WaitForSockets(m_instanceFolder, 2, french));

    QProcess secondFrench;
    secondFrench.start(copy.executable(), {});
    QVERIFY(secondFrench.waitForFinished(kTimeoutMs));
    QCOMPARE(secondFrench.exitCode(), 0);
    QCOMPARE(french.state(), QProcess::Running);

    french.kill();
    QVERIFY(french.waitForFinished(kTimeoutMs));
    QCoreApplication::processEvents();
    QCOMPARE(activations.count(), 0);
}

void SingleInstanceTest::socketLeftByAKilledCopyIsTakenOver() {
    ProgramCopy copy;
    QProcess killed;
    killed.start(copy.executable(), {});
    QVERIFY(killed.waitForStarted(kTimeoutMs));
    QVERIFY(WaitForSockets(m_instanceFolder, 1, killed));
    killed.kill();
    QVERIFY(killed.waitForFinished(kTimeoutMs));
    QCOMPARE(SocketCount(m_instanceFolder), 1);

    SingleInstance first(Title(lumora::Language::English));
    QVERIFY(first.Claim());
    SingleInstance second(Title(lumora::Language::English));
    QVERIFY(HandsOver(second, first));
}

void SingleInstanceTest::bringToFront_data() {
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("boxOnTop");
    QTest::newRow("main window") << false << false;
    QTest::newRow("minimised main window") << true << false;
    QTest::newRow("message box on top") << false << true;
    QTest::newRow("minimised, message box on top") << true << true;
}

// The main window comes back from the task bar, and the window that takes the
// focus is the box or dialog it shows on top, else the main window itself.
void SingleInstanceTest::bringToFront() {
    QFETCH(bool, minimised);
    QFETCH(bool, boxOnTop);
    QDialog mainWindow;
    mainWindow.show();
    QDialog box(&mainWindow);
    if (boxOnTop) {
        box.setModal(true);
        box.show();
    }
    if (minimised) {
        mainWindow.showMinimized();
        QVERIFY(mainWindow.isMinimized());
    }
    // Another program has the focus when the request comes.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    lumora::BringToFront(mainWindow);
    QVERIFY(!mainWindow.isMinimized());
    QWidget* expected = boxOnTop ? static_cast<QWidget*>(&box) : &mainWindow;
    // Not qWaitForWindowActive: a box counts as active whenever its owner is.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), expected, kTimeoutMs);
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
