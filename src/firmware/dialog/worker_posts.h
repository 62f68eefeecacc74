#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/ui/queued_calls.h"

namespace lumora {

// Hands a worker's progress to the user-interface thread without ever waiting for
// it: only the latest percentage is kept, and at most one update is on its way, so
// a large image's thousands of reports cost the window a few redraws. An update on
// its way when this object goes still arrives, unless the calls have gone.
class MergedProgress {
public:
    // show runs through calls with the latest percentage.
    MergedProgress(QueuedCalls& calls, std::function<void(float)> show);

    // Callable from any thread.
    void Post(float percent);

private:
    struct Mailbox {
        std::function<void(float)> show;
        std::atomic<float> latest{0};
        std::atomic<bool> pending{false};
    };

    QueuedCalls& m_calls;
    const std::shared_ptr<Mailbox> m_mailbox;
};

}  // namespace lumora
