#include "sim_link.h"

#include <QFile>

#include "platform/program_folder.h"
#include "sim/sim_transport.h"

using namespace lumora;

SimLink::SimLink(SimOptions options)
    : SimLink(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)),
              options.handshakeText) {}

SimLink::SimLink(std::unique_ptr<HidTransport> transport, std::string handshakeFallback) {
    SetProgramFolderOverride(m_folder.path().toStdString());
    m_trace.Open(m_folder.filePath(QStringLiteral("trace.txt")).toStdString());
    m_link = std::make_unique<DeviceLink>(
        std::make_unique<TracingTransport>(std::move(transport), m_trace));
    m_link->SetHandshakeFallback(std::move(handshakeFallback));
}

SimLink::~SimLink() {
    // The link ends while the program folder is still the temporary one.
    m_link.reset();
    SetProgramFolderOverride({});
}

QStringList SimLink::TakeSentReports() {
    const QStringList sent = TraceLines(u'>');
    const QStringList fresh = sent.mid(m_sentTaken);
    m_sentTaken = sent.size();
    return fresh;
}

QStringList SimLink::TraceLines(QChar direction) const {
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
