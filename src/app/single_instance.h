#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace lumora {

// One running instance per main-window title, user and display: the first
// instance holds the guard and listens for activation requests; a later one
// with the same title on the same display finds the guard held, sends the
// first a request and ends. Copies in different languages have different
// titles, and copies on two displays different scopes, so they run side by
// side. On Linux the guard is a lock file with a Unix socket beside it, in a
// folder only the user can enter; on Windows a named mutex in the session with
// a named event beside it (the folder is not used there).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Guards title in the user's InstanceFolder(), within the display this
    // process shows its windows on.
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    // Guards title in folder within scope: two guards meet only when title,
    // folder and scope all match.
    SingleInstance(const QString& title, const QString& folder, const QString& scope,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running instance; false when another
    // instance with the same title is running and has been sent the request.
    // When the guard cannot be set up, or its folder is not private to the
    // user, the process runs on unguarded (true).
    bool Claim();

signals:
    // A later instance asked this one to come to the front.
    void activationRequested();

private:
    // What the system holds for the instance, for its whole life.
    struct Guard;
    std::unique_ptr<Guard> m_guard;
};

}  // namespace lumora
