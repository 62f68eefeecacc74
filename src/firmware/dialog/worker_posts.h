#pragma once

#include <QObject>

#include <atomic>
#include <functional>

namespace lumora {

// Hands a worker's progress to the user-interface thread without ever waiting for
// it: only the latest percentage is kept, and at most one update is on its way, so
// a large image's thousands of reports cost the window a few redraws.
class MergedProgress {
public:
    // show runs on receiver's thread with the latest percentage.
    MergedProgress(QObject& receiver, std::function<void(float)> show);

    // Callable from any thread.
    void Post(float percent);

private:
    QObject& m_receiver;
    std::function<void(float)> m_show;
    std::atomic<float> m_latest{0};
    std::atomic<bool> m_pending{false};
};

}  // namespace lumora
