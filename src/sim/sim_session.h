#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "device/transport.h"
#include "sim/sim_keyboard.h"

namespace lumora {

// One open line to a simulated keyboard. Output reports reach the keyboard at
// once (with pacing, they count as taken in the keyboard's next free slot);
// its answers become readable one latency after the report is taken and one
// latency after each other, in order, together with the timed unsolicited
// count reports, and no earlier than the keyboard's pacing lets them leave.
// Times are the keyboard's clock. Readers block on a condition variable until
// a report is due.
// Once the keyboard is unplugged, or the line closed, Read and Write give
// IoResult::Gone. Write and Read may run on different threads.
class SimSession : public HidConnection {
public:
    explicit SimSession(std::shared_ptr<SimKeyboard> keyboard);

    IoResult Write(const Report& report) override;
    IoResult Read(Report& report, std::chrono::milliseconds timeout) override;
    void Interrupt() override;

    // Ends the line: waiting and later calls give IoResult::Gone.
    void Close();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        Report report;
    };

    void QueueUnsolicited(Clock::time_point now);

    const std::shared_ptr<SimKeyboard> m_keyboard;
    const Clock::duration m_latency;
    const Clock::duration m_unsolicitedEvery;
    // The plug-in the line was opened in; it dies with it.
    const std::uint64_t m_plugIn;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    Clock::time_point m_nextUnsolicited;
    bool m_gone = false;
    bool m_interrupted = false;
};

}  // namespace lumora
