#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/local_socket.h"
#include "app/unique_fd.h"
#include "platform/private_folder.h"

namespace lumora {
namespace {

constexpr std::string_view kActivationRequest = "activate\n";
constexpr QLatin1String kNoDisplay("nodisplay");

// The graphical session this process shows its windows in. The offscreen and
// minimal platforms show none, just like a process without any display.
QString DisplayScope() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        return kNoDisplay;
    }
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString display = qEnvironmentVariable(variable);
        if (!display.isEmpty()) {
            return display;
        }
    }
    return kNoDisplay;
}

// A short name, valid in any file system, for the title, the scope and the user.
std::string GuardName(const QString& title, const QString& scope) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QByteArray separator(1, '\0');
    hash.addData(title.toUtf8() + separator + scope.toUtf8() + separator +
                 QByteArray::number(static_cast<qulonglong>(::geteuid())));
    return hash.result().toHex().left(32).toStdString();
}

// The folder's lock, held while it lives: looking for the running instance and
// becoming it are one step, and so is its leaving, so that two copies started
// at once never both listen and a copy never finds an instance half gone.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
        while (m_fd.valid() && ::flock(m_fd.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_fd = UniqueFd();
            }
        }
    }
    bool held() const { return m_fd.valid(); }

private:
    UniqueFd m_fd;
};

// A later instance's connection, read as its bytes arrive so that a slow
// sender never holds up the window; answered once, then dropped.
class RequestReader : public QObject {
public:
    RequestReader(UniqueFd connection, std::function<void()> onActivation, QObject* parent)
        : QObject(parent),
          m_connection(std::move(connection)),
          m_notifier(m_connection.get(), QSocketNotifier::Read),
          m_onActivation(std::move(onActivation)) {
        connect(&m_notifier, &QSocketNotifier::activated, this, &RequestReader::Read);
    }

private:
    void Read() {
        char buffer[kActivationRequest.size() + 1];
        const ssize_t got = ::recv(m_connection.get(), buffer, sizeof(buffer), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (got > 0) {
            m_received.append(buffer, static_cast<std::size_t>(got));
            if (m_received.size() < kActivationRequest.size()) {
                return;
            }
        }
        m_notifier.setEnabled(false);
        if (m_received == kActivationRequest) {
            m_onActivation();
        }
        deleteLater();
    }

    UniqueFd m_connection;
    QSocketNotifier m_notifier;  // declared after the descriptor, so it goes first
    std::function<void()> m_onActivation;
    std::string m_received;
};

// Takes every waiting connection of a later instance, each read by its own
// reader that calls onActivation for the request.
void AcceptConnections(const UniqueFd& listener, QSocketNotifier& notifier,
                       const std::function<void()>& onActivation, QObject* parent) {
    for (;;) {
        UniqueFd connection(
            ::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!connection.valid()) {
            // Out of descriptors or the like: stop answering rather than be woken without end.
            if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) {
                notifier.setEnabled(false);
            }
            return;
        }
        new RequestReader(std::move(connection), onActivation, parent);
    }
}

}  // namespace

struct SingleInstance::Guard {
    std::string folder;
    std::string lockPath;
    std::string socketPath;
    UniqueFd instanceLock;  // held for the instance's whole life
    UniqueFd listener;
    std::unique_ptr<QSocketNotifier> listenerNotifier;
};

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : SingleInstance(title, QFile::decodeName(InstanceFolder().c_str()), DisplayScope(), parent) {}

SingleInstance::SingleInstance(const QString& title, const QString& folder, const QString& scope,
                               QObject* parent)
    : QObject(parent), m_guard(std::make_unique<Guard>()) {
    m_guard->folder = QFile::encodeName(folder).toStdString();
    const std::string name = m_guard->folder + '/' + GuardName(title, scope);
    m_guard->lockPath = name + ".lock";
    m_guard->socketPath = name + ".socket";
}

SingleInstance::~SingleInstance() {
    if (!m_guard->listener.valid()) {
        return;
    }
    // Under the folder's lock, so that a copy starting now finds this one whole or gone.
    const FolderLock folderLock(m_guard->folder);
    m_guard->listenerNotifier.reset();
    ::unlink(m_guard->socketPath.c_str());
    m_guard->listener = UniqueFd();
    m_guard->instanceLock = UniqueFd();
}

bool SingleInstance::Claim() {
    Guard& guard = *m_guard;
    // Anything found in a folder that others can reach may be theirs.
    if (!MakePrivateFolder(guard.folder)) {
        return true;
    }
    const FolderLock folderLock(guard.folder);
    UniqueFd instanceLock(
        ::open(guard.lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!folderLock.held() || !instanceLock.valid()) {
        return true;
    }
    if (::flock(instanceLock.get(), LOCK_EX | LOCK_NB) != 0) {
        // The holder listened before it let the folder's lock go.
        return errno != EWOULDBLOCK || !SendTo(guard.socketPath, kActivationRequest);
    }
    // Nobody holds the lock, so a socket still present was left by an instance that died.
    ::unlink(guard.socketPath.c_str());
    guard.listener = ListenAt(guard.socketPath);
    if (!guard.listener.valid()) {
        return true;
    }
    guard.instanceLock = std::move(instanceLock);
    guard.listenerNotifier =
        std::make_unique<QSocketNotifier>(guard.listener.get(), QSocketNotifier::Read);
    connect(guard.listenerNotifier.get(), &QSocketNotifier::activated, this, [this, &guard] {
        AcceptConnections(
            guard.listener, *guard.listenerNotifier, [this] { emit activationRequested(); }, this);
    });
    return true;
}

}  // namespace lumora
