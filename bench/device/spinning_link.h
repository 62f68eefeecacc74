#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "device/transport.h"

namespace lumora {

// The reference for the benchmark: the exchange as it was first built, whose
// waits poll a flag and the clock in a tight loop. Only for comparison.
class SpinningLink {
public:
    explicit SpinningLink(std::unique_ptr<HidConnection> connection);
    ~SpinningLink();

    // Writes the report and spins until its answer arrives (at most 500 ms);
    // true when the answer's status is 1.
    bool Exchange(const Report& report);

private:
    void ReadThreadProc();

    std::unique_ptr<HidConnection> m_connection;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::uint32_t> m_responseLength{0};
    std::mutex m_bufferMutex;
    Report m_responseBuffer{};
    std::thread m_readThread;
};

}  // namespace lumora
