#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "device/device_link.h"
#include "device/wire_trace.h"
#include "sim/sim_keyboard.h"

// A device link on a simulated keyboard, with a wire trace and an empty program
// folder, as the program hands it to its windows.
class SimLink {
public:
    explicit SimLink(lumora::SimOptions options = {});
    // The link on another transport, with this handshake text unless app.ini has one.
    SimLink(std::unique_ptr<lumora::HidTransport> transport, std::string handshakeFallback);
    ~SimLink();
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    lumora::DeviceLink& link() { return *m_link; }

    // The program folder, where app.ini is looked for.
    QString folder() const { return m_folder.path(); }
    // The reports sent to the keyboard since the last call, as trace lines without the
    // direction mark ("01 02 00 ..."); the one with the handshake text as the trace's
    // note that hides it.
    QStringList TakeSentReports();

private:
    QStringList TraceLines(QChar direction) const;

    QTemporaryDir m_folder;
    lumora::WireTrace m_trace;
    std::unique_ptr<lumora::DeviceLink> m_link;
    qsizetype m_sentTaken = 0;
};
