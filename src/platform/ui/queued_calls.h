#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace lumora {

// Calls handed from any thread to run, in the order given, on the thread this
// object lives on. The calls pass through a std::mutex rather than inside Qt's
// posted events, so every tool that checks threads sees each call's captures
// handed over. Calls still waiting when this object goes are dropped with it.
class QueuedCalls final : public QObject {
    Q_OBJECT

public:
    explicit QueuedCalls(QObject* parent = nullptr);

    // Callable from any thread.
    void Post(std::function<void()> call);

private:
    // Runs on this object's thread. A call that runs an event loop of its own lets
    // the calls after it run there, still in order.
    Q_INVOKABLE void RunPosted();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_calls;
    bool m_wakeUpPending = false;
};

}  // namespace lumora
