#include "app/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

namespace lumora {
namespace {

constexpr char kActivationRequest[] = "activate\n";
// Safety nets only: a running instance accepts at once, even while its user
// interface thread is busy, because the system queues the connection.
constexpr int kLockTimeoutMs = 10000;
constexpr int kSocketTimeoutMs = 5000;

}  // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : QObject(parent), m_name(ServerName(title)) {
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
}

QString SingleInstance::ServerName(const QString& title) {
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("lumora-%1-%2")
        .arg(QString::fromLatin1(hash.toHex().left(32)))
        .arg(static_cast<qulonglong>(getuid()));
}

bool SingleInstance::Claim() {
    // Two copies started at the same moment must not both find no instance
    // and both listen: the check and the listen happen under one lock.
    QLockFile lock(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    lock.tryLock(kLockTimeoutMs);
    if (NotifyRunningInstance()) {
        return false;
    }
    // Nobody answered, so a name still present was left by an instance that died.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
    return true;
}

bool SingleInstance::NotifyRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kSocketTimeoutMs)) {
        return false;
    }
    socket.write(kActivationRequest);
    socket.waitForBytesWritten(kSocketTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kSocketTimeoutMs);
    }
    return true;
}

void SingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(*socket); });
        ReadRequest(*socket);
    }
}

void SingleInstance::ReadRequest(QLocalSocket& socket) {
    if (!socket.canReadLine()) {
        return;
    }
    if (socket.readLine() == kActivationRequest) {
        emit activationRequested();
    }
    socket.disconnectFromServer();
}

}  // namespace lumora
