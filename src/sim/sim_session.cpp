#include "sim/sim_session.h"

#include <algorithm>

namespace lumora {

SimSession::SimSession(std::shared_ptr<SimKeyboard> keyboard)
    : m_keyboard(std::move(keyboard)),
      m_latency(m_keyboard->Options().latency),
      m_unsolicitedEvery(m_keyboard->Options().faults.unsolicitedEvery),
      m_plugIn(m_keyboard->PlugIns()),
      m_nextUnsolicited(m_keyboard->Now() + m_unsolicitedEvery) {}

IoResult SimSession::Write(const Report& report) {
    std::lock_guard lock(m_mutex);
    SimAnswer answer;
    if (m_gone || !m_keyboard->Receive(report, answer, m_plugIn)) {
        m_gone = true;
        m_changed.notify_all();
        return IoResult::Gone;
    }
    if (answer.unplugged) {
        // The report went out; the keyboard vanished before answering it.
        m_gone = true;
        m_pending.clear();
        m_changed.notify_all();
        return IoResult::Ok;
    }
    // A reader already waits for the first queued answer, which is due no
    // later than these; it needs waking only when the queue was empty.
    const bool wake = m_pending.empty() && !answer.reports.empty();
    Clock::time_point due = m_keyboard->TakeTime(m_keyboard->Now());
    if (!m_pending.empty()) {
        due = std::max(due, m_pending.back().due);
    }
    for (const Report& input : answer.reports) {
        due = m_keyboard->SendTime(due + m_latency);
        m_pending.push_back({due, input});
    }
    if (wake) {
        m_changed.notify_all();
    }
    return IoResult::Ok;
}

IoResult SimSession::Read(Report& report, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    const bool forever = timeout.count() < 0;
    const Clock::time_point deadline =
        forever ? Clock::time_point::max() : m_keyboard->Now() + timeout;
    for (;;) {
        if (m_interrupted) {
            return IoResult::Interrupted;
        }
        if (m_gone) {
            return IoResult::Gone;
        }
        const Clock::time_point now = m_keyboard->Now();
        QueueUnsolicited(now);
        if (!m_pending.empty() && m_pending.front().due <= now) {
            report = m_pending.front().report;
            m_pending.pop_front();
            return IoResult::Ok;
        }
        if (now >= deadline) {
            return IoResult::Timeout;
        }
        Clock::time_point wake = deadline;
        if (!m_pending.empty()) {
            wake = std::min(wake, m_pending.front().due);
        }
        if (m_unsolicitedEvery != Clock::duration::zero()) {
            wake = std::min(wake, m_nextUnsolicited);
        }
        // A span rather than a time point: the keyboard's clock may be a
        // test's, which the condition variable does not know.
        if (wake == Clock::time_point::max()) {
            m_changed.wait(lock);
        } else {
            m_changed.wait_for(lock, wake - now);
        }
    }
}

void SimSession::Interrupt() {
    std::lock_guard lock(m_mutex);
    m_interrupted = true;
    m_changed.notify_all();
}

void SimSession::QueueUnsolicited(Clock::time_point now) {
    if (m_unsolicitedEvery == Clock::duration::zero() || now < m_nextUnsolicited) {
        return;
    }
    m_pending.push_back({m_keyboard->SendTime(now), m_keyboard->CountReport()});
    // A reader that was away for several periods gets one report, not a burst.
    m_nextUnsolicited += m_unsolicitedEvery;
    if (m_nextUnsolicited <= now) {
        m_nextUnsolicited = now + m_unsolicitedEvery;
    }
}

void SimSession::Close() {
    std::lock_guard lock(m_mutex);
    m_gone = true;
    m_changed.notify_all();
}

}  // namespace lumora
