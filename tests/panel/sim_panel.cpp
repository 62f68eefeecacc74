#include "sim_panel.h"

#include <QFile>
#include <QTest>

#include "platform/program_folder.h"
#include "sim/sim_transport.h"

using namespace lumora;

SimPanel::SimPanel(SimOptions options) {
    SetProgramFolderOverride(m_folder.path().toStdString());
    m_trace.Open(m_folder.filePath(QStringLiteral("trace.txt")).toStdString());
    auto keyboard = std::make_shared<SimKeyboard>(options);
    m_panel = std::make_unique<CLumoraDlg>(
        std::make_unique<TracingTransport>(MakeSimulatedTransport(keyboard), m_trace));
    m_panel->SetHandshakeFallback(options.handshakeText);
}

SimPanel::~SimPanel() {
    m_panel.reset();
    SetProgramFolderOverride({});
}

SimOptions SimPanel::NoKeyboard() {
    SimOptions options;
    options.vendorId = 0x1234;
    return options;
}

bool SimPanel::ShowConnected() {
    m_panel->show();
    return QTest::qWaitFor([this] { return Answered(QStringLiteral("01 02")); }, 10000);
}

QStringList SimPanel::TakeSentReports() {
    const QStringList sent = TraceLines(u'>');
    const QStringList fresh = sent.mid(m_sentTaken);
    m_sentTaken = sent.size();
    return fresh;
}

bool SimPanel::Answered(const QString& start) {
    for (const QString& line : TraceLines(u'<')) {
        if (line.startsWith(start)) {
            return true;
        }
    }
    return false;
}

QStringList SimPanel::TraceLines(QChar direction) const {
    QFile file(m_folder.filePath(QStringLiteral("trace.txt")));
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList lines;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(u'\n')) {
        if (line.size() > 2 && line[0] == direction) {
            lines << line.mid(2);
        }
    }
    return lines;
}
