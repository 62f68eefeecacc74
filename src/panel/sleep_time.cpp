#include "panel/sleep_time.h"

#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>

#include <chrono>
#include <thread>

#include "device/sleep_choices.h"
#include "panel/lumora_dlg.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "resources/catalogue.h"
#include "resources/control_texts.h"
#include "resources/dialog_templates.h"
#include "resources/ids/message_ids.h"
#include "resources/ids/sleep_time_ids.h"

using namespace lumora;

namespace {

using namespace sleep_time_ids;

// The keyboard needs this long to take a new sleep time before it reports it back.
constexpr auto kSettleTime = std::chrono::milliseconds(2000);

}  // namespace

CSleepTime::CSleepTime(QWidget* parent) : QDialog(parent) {
    BuildDialog(*this, FindDialogTemplate(kTemplate));
    connect(FindControlAs<QPushButton>(*this, kSetButton), &QPushButton::clicked, this,
            &CSleepTime::OnSet);
    connect(FindControlAs<QPushButton>(*this, kReadButton), &QPushButton::clicked, this,
            &CSleepTime::OnRead);
}

void CSleepTime::showEvent(QShowEvent* event) {
    // A window restored from the task bar is no new opening.
    if (!event->spontaneous()) {
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CSleepTime::OnInitDialog() {
    setWindowTitle(LoadString(kMessageSleepTime));
    ShowControlTexts(*this, kTemplate);
    auto* list = FindControlAs<QComboBox>(*this, kChoiceList);
    list->clear();
    for (const SleepChoice& choice : kSleepChoices) {
        list->addItem(LoadString(choice.message));
    }
    list->setCurrentIndex(kSleepNeverIndex);
    // Not on Set: one Space or Return must not send a sleep time unseen.
    list->setFocus();
}

void CSleepTime::OnSet() {
    const QString text = FindControlAs<QComboBox>(*this, kChoiceList)->currentText();
    for (const SleepChoice& choice : kSleepChoices) {
        if (text == LoadString(choice.message)) {
            m_pParent->link().SetSleepTime(choice.milliseconds);
            break;
        }
    }
    std::this_thread::sleep_for(kSettleTime);
    OnRead();
}

void CSleepTime::OnRead() {
    std::uint32_t milliseconds = 0;
    m_pParent->link().GetSleepTime(milliseconds);
    const QString caption = LoadString(kMessageSleepTime);
    for (const SleepChoice& choice : kSleepChoices) {
        if (milliseconds == choice.milliseconds) {
            // Spaced as the catalogue's own "%d ms is set", in every language.
            ShowMessageBox(this,
                           LoadString(choice.message) + u' ' + LoadString(kMessageSleepTimeIsSet),
                           caption);
            return;
        }
    }
    if (milliseconds != 0) {
        const auto shown = static_cast<std::int32_t>(milliseconds);
        ShowMessageBox(this, FormatMessage(LoadString(kMessageSleepTimeOther), {shown}), caption);
        return;
    }
    ShowMessageBox(this, LoadString(kMessageSleepTimeFailed), caption);
}
