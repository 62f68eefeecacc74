#include "platform/ui/queued_calls.h"

#include <QPointer>

namespace lumora {

QueuedCalls::QueuedCalls(QObject* parent) : QObject(parent) {}

void QueuedCalls::Post(std::function<void()> call) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
    if (m_wakeUpPending) {
        return;
    }
    m_wakeUpPending = true;
    // Invoked by name, Qt builds the event itself from nothing this thread wrote.
    QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void QueuedCalls::RunPosted() {
    {
        // Cleared first, so a call posted while one runs wakes this object again.
        const std::lock_guard lock(m_mutex);
        m_wakeUpPending = false;
    }
    const QPointer<QueuedCalls> alive(this);
    for (;;) {
        std::function<void()> call;
        {
            const std::lock_guard lock(m_mutex);
            if (m_calls.empty()) {
                return;
            }
            call = std::move(m_calls.front());
            m_calls.pop_front();
        }
        call();
        // A call may delete this object's owner, and this object with it.
        if (alive.isNull()) {
            return;
        }
    }
}

}  // namespace lumora
