#include "firmware/dialog/worker_posts.h"

namespace lumora {

MergedProgress::MergedProgress(QObject& receiver, std::function<void(float)> show)
    : m_receiver(receiver), m_show(std::move(show)) {}

void MergedProgress::Post(float percent) {
    m_latest.store(percent);
    if (m_pending.exchange(true)) {
        return;
    }
    QMetaObject::invokeMethod(
        &m_receiver,
        [this] {
            // Cleared before reading, so a percentage stored meanwhile posts again.
            m_pending.store(false);
            m_show(m_latest.load());
        },
        Qt::QueuedConnection);
}

}  // namespace lumora
