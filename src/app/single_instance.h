#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace lumora {

// One running instance per main-window title and user: the first instance
// listens on a local socket named after the title, a later one with the same
// title finds it, sends it an activation request and ends. Copies started in
// different languages have different titles and so run side by side.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);

    // True when this process is now the running instance; false when another
    // instance with the same title is running and has been sent the request.
    // When the socket cannot be set up the process runs on unguarded (true).
    bool Claim();

    // The local socket's name: derived from the title's UTF-8 bytes and the
    // user id, so any title gives a short, valid name private to the user.
    static QString ServerName(const QString& title);

signals:
    // A later instance asked this one to come to the front.
    void activationRequested();

private:
    bool NotifyRunningInstance();
    void OnNewConnection();
    void ReadRequest(QLocalSocket& socket);

    QString m_name;
    QLocalServer m_server;
};

}  // namespace lumora
