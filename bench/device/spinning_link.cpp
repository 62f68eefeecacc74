#include "spinning_link.h"

#include <chrono>

namespace lumora {

SpinningLink::SpinningLink(std::unique_ptr<HidConnection> connection)
    : m_connection(std::move(connection)), m_readThread(&SpinningLink::ReadThreadProc, this) {}

SpinningLink::~SpinningLink() {
    m_stopping = true;
    m_readThread.join();
}

bool SpinningLink::Exchange(const Report& report) {
    if (m_connection->Write(report) != IoResult::Ok) {
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    while (m_responseLength == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
        // Deliberately empty: this is the spinning wait being measured.
    }
    if (m_responseLength == 0) {
        return false;
    }
    std::lock_guard lock(m_bufferMutex);
    m_responseLength = 0;
    return m_responseBuffer[0] == 0x01 && m_responseBuffer[2] == 0x01;
}

void SpinningLink::ReadThreadProc() {
    while (!m_stopping) {
        Report report;
        if (m_connection->Read(report, std::chrono::milliseconds(100)) == IoResult::Ok) {
            std::lock_guard lock(m_bufferMutex);
            m_responseBuffer = report;
            m_responseLength = kReportSize;
        }
    }
}

}  // namespace lumora
