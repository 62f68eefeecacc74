#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/ui/queued_calls.h"

namespace lumora {
namespace {

// What a window manager puts beside the title: the window's icon and its buttons.
constexpr int kTitleBarRoom = 160;

std::mutex g_mutex;  // guards the texts and the hook
QString g_applicationName;
QString g_okText;
MessageBoxHook g_hook;
bool g_hookAnswersYes = false;

struct BoxTexts {
    QString text;
    QString title;
    QString ok;
    MessageBoxHook hook;
    bool hookAnswersYes = false;
};

BoxTexts TextsFor(const QString& text, const QString& caption) {
    const std::lock_guard lock(g_mutex);
    return {text, caption.isEmpty() ? g_applicationName : caption, g_okText, g_hook,
            g_hookAnswersYes};
}

// A worker's wait for its box, answered once the box has gone.
class BoxAnswer {
public:
    void Give() {
        {
            const std::lock_guard lock(m_mutex);
            m_given = true;
        }
        m_changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_given; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_given = false;
};

// The title's width as window managers draw titles, in a bold face, with their room.
int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

QMessageBox* CreateBox(QWidget* owner, const BoxTexts& texts,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, texts.title, texts.text, buttons, owner);
    // Texts such as "File:\n<name>" are not markup.
    box->setTextFormat(Qt::PlainText);
    if (!texts.ok.isEmpty() && buttons.testFlag(QMessageBox::Ok)) {
        box->button(QMessageBox::Ok)->setText(texts.ok);
    }
    // The box sizes itself to its text; a short text would leave the window manager
    // too little room for the title, which it then cuts short.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(texts.title), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

// True when a test's hook stands in for the box; it has then been called.
bool Hooked(const BoxTexts& texts) {
    if (!texts.hook) {
        return false;
    }
    texts.hook(texts.text, texts.title);
    return true;
}

int ShowOnThisThread(QWidget* owner, const BoxTexts& texts) {
    if (Hooked(texts)) {
        return QMessageBox::Ok;
    }
    // On the heap: an owner destroyed while the box is open deletes it with its other
    // children, and the guard then holds null.
    QPointer<QMessageBox> box = CreateBox(owner, texts);
    box->exec();
    delete box;
    return QMessageBox::Ok;
}

// Opens a waiting worker's box without waiting for it here, so this thread goes on
// serving events; the worker is answered when the box has gone, closed by the user or
// destroyed with its owner.
void OpenForWorker(const QPointer<QWidget>& owner, bool owned, const BoxTexts& texts,
                   const std::shared_ptr<BoxAnswer>& answer) {
    if ((owned && owner.isNull()) || Hooked(texts)) {
        answer->Give();
        return;
    }
    QMessageBox* box = CreateBox(owner, texts);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    QObject::connect(box, &QObject::destroyed, [answer] { answer->Give(); });
    box->show();
}

// The workers' boxes on their way to the application's thread. Made there as each
// application starts, so that no worker hands Qt an object of its own making; it
// serves the whole run.
QueuedCalls* g_applicationCalls = nullptr;  // guarded by g_mutex

void MakeApplicationCalls() {
    const std::lock_guard lock(g_mutex);
    if (g_applicationCalls == nullptr) {
        g_applicationCalls = new QueuedCalls;
    }
}
Q_COREAPP_STARTUP_FUNCTION(MakeApplicationCalls)

void PostToApplication(std::function<void()> call) {
    const std::lock_guard lock(g_mutex);
    g_applicationCalls->Post(std::move(call));
}

}  // namespace

void SetMessageBoxTexts(const QString& applicationName, const QString& okText) {
    const std::lock_guard lock(g_mutex);
    g_applicationName = applicationName;
    g_okText = okText;
}

bool AskMessageBox(QWidget* owner, const QString& text, const QString& yesText,
                   const QString& noText, QuestionDefault defaultAnswer) {
    const BoxTexts texts = TextsFor(text, {});
    if (Hooked(texts)) {
        return texts.hookAnswersYes;
    }
    QPointer<QMessageBox> box = CreateBox(owner, texts, QMessageBox::NoButton);
    // Not the accept role: a button box makes its first accepting button the default.
    QPushButton* yes = box->addButton(yesText, QMessageBox::ActionRole);
    QPushButton* no = box->addButton(noText, QMessageBox::RejectRole);
    for (QPushButton* button : {yes, no}) {
        button->setAutoDefault(false);
    }
    box->setEscapeButton(no);
    if (defaultAnswer == QuestionDefault::No) {
        box->setDefaultButton(no);
    }
    box->exec();
    const bool answered = box != nullptr && box->clickedButton() == yes;
    delete box;
    return answered;
}

void SetMessageBoxHook(MessageBoxHook hook, bool questionsAnswerYes) {
    const std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
    g_hookAnswersYes = questionsAnswerYes;
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption) {
    const BoxTexts texts = TextsFor(text, caption);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        return ShowOnThisThread(owner, texts);
    }
    auto answer = std::make_shared<BoxAnswer>();
    PostToApplication([guarded = QPointer<QWidget>(owner), owned = owner != nullptr, texts,
                       answer] { OpenForWorker(guarded, owned, texts, answer); });
    answer->Wait();
    return QMessageBox::Ok;
}

}  // namespace lumora
