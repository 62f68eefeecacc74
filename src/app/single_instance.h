#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

#include "app/unique_fd.h"

class QSocketNotifier;

namespace lumora {

// One running instance per main-window title, user and display: the first
// instance holds a lock file and listens on a Unix socket beside it, in a
// folder only the user can enter; a later one with the same title on the same
// display finds the lock held, sends the socket an activation request and
// ends. Copies in different languages have different titles, and copies on
// two displays different scopes, so they run side by side.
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
    void AcceptConnections();

    std::string m_folder;
    std::string m_lockPath;
    std::string m_socketPath;
    UniqueFd m_instanceLock;  // held for the instance's whole life
    UniqueFd m_listener;
    std::unique_ptr<QSocketNotifier> m_listenerNotifier;
};

}  // namespace lumora
