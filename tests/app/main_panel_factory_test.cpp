// The main panel as the program assembles it from its command line.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_panel_factory.h"
#include "platform/program_folder.h"

using namespace lumora;

class MainPanelFactoryTest : public QObject {
    Q_OBJECT

private slots:
    // --simulate reaches the demo keyboard, and --trace records the run up to the leave
    // that the closing panel takes before its link and the trace end.
    void simulatedRunIsTracedUpToTheLeave() {
        QTemporaryDir folder;
        SetProgramFolderOverride(folder.path().toStdString());
        AppOptions options;
        options.simulate = true;
        options.trace = true;
        options.traceFile = folder.filePath(QStringLiteral("trace.txt")).toStdString();

        auto assembly = CreateMainPanel(options);
        QSignalSpy countShown(assembly->panel.get(), &CLumoraDlg::touchCountShown);
        assembly->panel->show();
        QVERIFY(QTest::qWaitFor([&] { return !countShown.isEmpty(); }, 10000));
        QCOMPARE(countShown.first().first().toFloat(), 640.0f);
        assembly->panel->reject();
        assembly.reset();
        SetProgramFolderOverride({});

        QFile trace(QString::fromStdString(options.traceFile.string()));
        QVERIFY(trace.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList sent;
        for (const QString& line : QString::fromLatin1(trace.readAll()).split(u'\n')) {
            if (line.startsWith(u'>')) {
                sent << line;
            }
        }
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.last(), "> 01 0f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10");
    }
};

QTEST_MAIN(MainPanelFactoryTest)
#include "main_panel_factory_test.moc"
