#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include "app/activation.h"
#include "app/single_instance.h"
#include "resources/catalogue_texts.h"

using lumora::SingleInstance;

namespace {

// Safety net only: a started copy answers at once.
constexpr int kTimeoutMs = 60000;

QString Title(lumora::Language language) {
    const std::string_view title = lumora::CatalogueText(299, language);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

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
    void initTestCase();
    void secondCopyHandsOverAndEnds();
    void copyInAnotherLanguageRunsOn();
    void nameLeftByADeadInstanceIsTakenOver();
    void bringToFront_data();
    void bringToFront();

private:
    // Sockets and lock files go to the temporary folder: a private one keeps
    // this test apart from copies of the program that a user is running.
    QTemporaryDir m_tempFolder;
};

void SingleInstanceTest::initTestCase() {
    QVERIFY(m_tempFolder.isValid());
    qputenv("TMPDIR", QFile::encodeName(m_tempFolder.path()));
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
    const QString frenchSocket =
        QDir(m_tempFolder.path())
            .filePath(SingleInstance::ServerName(Title(lumora::Language::French)));
    QFileSystemWatcher watcher({m_tempFolder.path()});
    QSignalSpy changes(&watcher, &QFileSystemWatcher::directoryChanged);
    QProcess french;
    french.start(copy.executable(), {});
    QVERIFY(french.waitForStarted(kTimeoutMs));
    // Running on, it becomes the French instance and its socket appears.
    while (!QFileInfo::exists(frenchSocket)) {
        QVERIFY(changes.wait(kTimeoutMs));
        QCOMPARE(french.state(), QProcess::Running);
    }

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

void SingleInstanceTest::nameLeftByADeadInstanceIsTakenOver() {
    const QString title = QStringLiteral("Stale name test");
    // What a crashed instance leaves behind: a bound socket file nobody listens on.
    const QByteArray path =
        QFile::encodeName(QDir(m_tempFolder.path()).filePath(SingleInstance::ServerName(title)));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(static_cast<std::size_t>(path.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(QFile::decodeName(path)));

    SingleInstance first(title);
    QVERIFY(first.Claim());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    SingleInstance second(title);
    QVERIFY(!second.Claim());
    QVERIFY(activations.wait(kTimeoutMs));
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
