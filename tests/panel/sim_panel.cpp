#include "sim_panel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "platform/program_folder.h"
#include "platform/ui/dialog_builder.h"
#include "sim/sim_transport.h"

using namespace lumora;

SimPanel::SimPanel(SimOptions options)
    : SimPanel(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)),
               options.handshakeText) {}

SimPanel::SimPanel(std::unique_ptr<HidTransport> transport, std::string handshakeFallback) {
    SetProgramFolderOverride(m_folder.path().toStdString());
    m_trace.Open(m_folder.filePath(QStringLiteral("trace.txt")).toStdString());
    m_link = std::make_unique<DeviceLink>(
        std::make_unique<TracingTransport>(std::move(transport), m_trace));
    m_link->SetHandshakeFallback(std::move(handshakeFallback));
    m_panel = std::make_unique<CLumoraDlg>(*m_link);
}

SimPanel::~SimPanel() {
    // Both end while the program folder is still the temporary one, the panel first.
    m_panel.reset();
    m_link.reset();
    SetProgramFolderOverride({});
}

SimOptions SimPanel::NoKeyboard() {
    SimOptions options;
    options.vendorId = 0x1234;
    return options;
}

bool SimPanel::ShowConnected() {
    // Connected means: the buttons are enabled and the count has reached the screen,
    // both of which the worker posts to this thread.
    QSignalSpy countShown(m_panel.get(), &CLumoraDlg::touchCountShown);
    m_panel->show();
    return QTest::qWaitFor(
        [&] { return !countShown.isEmpty() && FindControl(*m_panel, 1009)->isEnabled(); }, 10000);
}

QStringList SimPanel::TakeSentReports() {
    const QStringList sent = TraceLines(u'>');
    const QStringList fresh = sent.mid(m_sentTaken);
    m_sentTaken = sent.size();
    return fresh;
}

QStringList SimPanel::TraceLines(QChar direction) const {
    QFile file(m_folder.filePath(QStringLiteral("trace.txt")));
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList lines;
    // The report that carries the handshake text is a note in the trace; it
    // still went to the keyboard.
    const QString hidden = QStringLiteral("# ") + QString::fromLatin1(lumora::kHiddenHandshakeNote);
    for (const QString& line : QString::fromLatin1(file.readAll()).split(u'\n')) {
        if (line.size() > 2 && line[0] == direction) {
            lines << line.mid(2);
        } else if (direction == u'>' && line == hidden) {
            lines << QString::fromLatin1(lumora::kHiddenHandshakeNote);
        }
    }
    return lines;
}
