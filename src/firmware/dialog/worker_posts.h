#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace lumora {

// Hands a worker's progress to the user-interface thread without ever waiting for
// it: only the latest percentage is kept, and at most one update is on its way, so
// a large image's thousands of reports cost the window a few redraws. An update on
// its way when this object goes still arrives, unless the receiver has gone.
class MergedProgress {
public:
    // show runs on receiver's thread with the latest percentage.
    MergedProgress(QObject& receiver, std::function<void(float)> show);

    // Callable from any thread.
    void Post(float percent);

private:
    struct Mailbox {
        std::function<void(float)> show;
        std::atomic<float> latest{0};
        std::atomic<bool> pending{false};
    };

    QObject& m_receiver;
    const std::shared_ptr<Mailbox> m_mailbox;
};

}  // namespace lumora
