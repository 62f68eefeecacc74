#include "firmware/dialog/worker_posts.h"

namespace lumora {

MergedProgress::MergedProgress(QueuedCalls& calls, std::function<void(float)> show)
    : m_calls(calls), m_mailbox(std::make_shared<Mailbox>()) {
    m_mailbox->show = std::move(show);
}

void MergedProgress::Post(float percent) {
    m_mailbox->latest.store(percent);
    if (m_mailbox->pending.exchange(true)) {
        return;
    }
    m_calls.Post([mailbox = m_mailbox] {
        // Cleared before reading, so a percentage stored meanwhile posts again.
        mailbox->pending.store(false);
        mailbox->show(mailbox->latest.load());
    });
}

}  // namespace lumora
