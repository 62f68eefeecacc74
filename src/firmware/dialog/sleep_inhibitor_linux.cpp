#include "firmware/dialog/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <atomic>
#include <string>

#include "platform/debug_output.h"

namespace {

// Short, so that a hung bus cannot stall the worker for long.
constexpr int kCallTimeoutMs = 1000;

// The reason is told once: every transfer on such a machine would repeat it.
void TellNotHeld(const QString& reason) {
    static std::atomic_flag told;
    if (!told.test_and_set()) {
        lumora::DebugOutput("No sleep inhibitor: " + reason.toStdString());
    }
}

}  // namespace

struct SleepInhibitor::Hold {
    QDBusUnixFileDescriptor descriptor;  // closing it releases the inhibitor
};

SleepInhibitor::SleepInhibitor() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        TellNotHeld(QStringLiteral("no system bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown") << QStringLiteral("Lumora")
         << QStringLiteral("Updating the keyboard's firmware") << QStringLiteral("block");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        TellNotHeld(reply.errorMessage());
        return;
    }
    auto hold = std::make_unique<Hold>();
    hold->descriptor = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (hold->descriptor.isValid()) {
        m_hold = std::move(hold);
    }
}

SleepInhibitor::~SleepInhibitor() = default;
