#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <mutex>

namespace lumora {
namespace {

std::mutex g_mutex;
QString g_applicationName;
MessageBoxHook g_hook;

int ShowOnUiThread(QWidget* owner, const QString& text, const QString& caption) {
    QString title;
    MessageBoxHook hook;
    {
        const std::lock_guard lock(g_mutex);
        title = caption.isEmpty() ? g_applicationName : caption;
        hook = g_hook;
    }
    if (hook) {
        hook(text, title);
        return QMessageBox::Ok;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    // Texts such as "File:\n<name>" are not markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

}  // namespace

void SetApplicationName(const QString& name) {
    const std::lock_guard lock(g_mutex);
    g_applicationName = name;
}

void SetMessageBoxHook(MessageBoxHook hook) {
    const std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        return ShowOnUiThread(owner, text, caption);
    }
    int result = 0;
    QMetaObject::invokeMethod(
        application, [&] { result = ShowOnUiThread(owner, text, caption); },
        Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace lumora
