#include "firmware/dialog/worker_posts.h"

namespace lumora {

MergedProgress::MergedProgress(QObject& receiver, std::function<void(float)> show)
    : m_receiver(receiver), m_mailbox(std::make_shared<Mailbox>()) {
    m_mailbox->show = std::move(show);
}

void MergedProgress::Post(float percent) {
    m_mailbox->latest.store(percent);
    if (m_mailbox->pending.exchange(true)) {
        return;
    }
    QMetaObject::invokeMethod(
        &m_receiver,
        [mailbox = m_mailbox] {
            // Cleared before reading, so a percentage stored meanwhile posts again.
            mailbox->pending.store(false);
            mailbox->show(mailbox->latest.load());
        },
        Qt::QueuedConnection);
}

}  // namespace lumora
