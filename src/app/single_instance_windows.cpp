#include "app/single_instance.h"

#include <windows.h>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QWinEventNotifier>

#include <string>

namespace lumora {
namespace {

// A handle closed with the guard.
struct OwnedHandle {
    HANDLE handle = nullptr;
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE h) : handle(h) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() {
        if (handle) {
            ::CloseHandle(handle);
        }
    }
};

// The offscreen and minimal platforms show no window, like a process in
// another session; the session itself is the Local\ namespace.
QString DisplayScope() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")
               ? QStringLiteral("nodisplay")
               : QStringLiteral("session");
}

// The name of a session-wide kernel object for the title and scope.
std::wstring GuardName(const QString& title, const QString& scope, const wchar_t* kind) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(title.toUtf8() + QByteArray(1, '\0') + scope.toUtf8());
    return L"Local\\Lumora-" + QString::fromLatin1(hash.result().toHex().left(32)).toStdWString() +
           kind;
}

}  // namespace

struct SingleInstance::Guard {
    std::wstring mutexName;
    std::wstring activationName;
    // Declared in the order a later copy depends on: the activation event
    // exists before the mutex it finds, and goes after it.
    OwnedHandle activation;
    OwnedHandle mutex;
    std::unique_ptr<QWinEventNotifier> notifier;
};

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : SingleInstance(title, QString(), DisplayScope(), parent) {}

SingleInstance::SingleInstance(const QString& title, const QString& /*folder*/,
                               const QString& scope, QObject* parent)
    : QObject(parent), m_guard(std::make_unique<Guard>()) {
    m_guard->mutexName = GuardName(title, scope, L"-instance");
    m_guard->activationName = GuardName(title, scope, L"-activate");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim() {
    Guard& guard = *m_guard;
    // An auto-reset event: each request wakes the running instance once.
    OwnedHandle activation(::CreateEventW(nullptr, FALSE, FALSE, guard.activationName.c_str()));
    OwnedHandle mutex(::CreateMutexW(nullptr, FALSE, guard.mutexName.c_str()));
    if (!activation.handle || !mutex.handle) {
        return true;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        // The running instance may take the foreground that this copy was given.
        ::AllowSetForegroundWindow(ASFW_ANY);
        return !::SetEvent(activation.handle);
    }
    std::swap(guard.activation.handle, activation.handle);
    std::swap(guard.mutex.handle, mutex.handle);
    guard.notifier = std::make_unique<QWinEventNotifier>(guard.activation.handle);
    connect(guard.notifier.get(), &QWinEventNotifier::activated, this,
            [this] { emit activationRequested(); });
    return true;
}

}  // namespace lumora
