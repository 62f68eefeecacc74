#include "firmware/dialog/firmware_dlg.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>

#include "device/device_name_check.h"
#include "editors/dialogs/picture_assignments.h"
#include "firmware/dialog/image_file_dialog.h"
#include "firmware/dialog/worker_posts.h"
#include "firmware/image_name.h"
#include "firmware/image_size.h"
#include "firmware/image_transfer.h"
#include "firmware/layout_upload.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_config.h"
#include "keymap/layout_names.h"
#include "keymap/layout_setting.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/debug_output.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/status_line.h"
#include "resources/catalogue.h"
#include "resources/control_texts.h"
#include "resources/dialog_templates.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/message_ids.h"

using namespace lumora;
using namespace lumora::firmware_dialog_ids;

namespace {

// The buttons that start an action, in the order DisableActions disables them.
constexpr int kActionButtons[] = {kFileButton,   kUpdateButton,   kAutoUpdateButton,
                                  kConfigButton, kLayoutOkButton, kRenameOkButton,
                                  kVersionButton};

// Tells the user, when the name holds a character that is not printable
// (pasted, since the edit takes no line break typed), where it stands.
// A box that goes unread because the dialog ends leaves its words in the
// debugger output, so that advice given just before a session ended is kept.
void KeepWordsOf(const QMessageBox& box) {
    DebugOutput(box.text().toStdString());
}

bool RefusedAsUnprintable(QWidget* parent, const DeviceNameCheck& check) {
    if (check.problem != DeviceNameCheck::Problem::Unprintable) {
        return false;
    }
    ShowMessageBox(parent, FormatMessage(LoadString(kMessageErrorCharacter), {check.position}));
    return true;
}

}  // namespace

// Every report is queued onto the dialog's thread, and none reads or writes the
// dialog here on the job's thread; a report still on its way when the dialog goes is
// dropped. The box is the one call the job waits for.
class CFirmware::JobReports final : public FirmwareJobSink {
public:
    explicit JobReports(CFirmware& dialog)
        : m_dialog(dialog),
          m_calls(dialog.m_reportCalls),
          m_progress(m_calls, [dialog = &dialog](float percent) {
              // The bar first, so that it agrees with the status line when that is told.
              FindControlAs<QProgressBar>(*dialog, kProgressBar)
                  ->setValue(static_cast<int>(percent));
              dialog->SetStatus(QString::fromStdString(ProgressText(percent)));
          }) {}

    void ShowStatus(const std::string& text) override {
        Post([text = QString::fromStdString(text)](CFirmware& dialog) { dialog.SetStatus(text); });
    }
    void ShowSending(bool sending) override {
        Post([sending](CFirmware& dialog) { dialog.ShowSending(sending); });
    }
    void ShowProgress(float percent) override { m_progress.Post(percent); }
    void ShowMessage(const std::string& text) override {
        ShowMessageBox(&m_dialog, QString::fromStdString(text));
    }
    void TextsRead(const KeyboardTexts& texts) override {
        Post([texts](CFirmware& dialog) { dialog.m_texts = texts; });
    }
    void ShowIdle() override {
        Post([](CFirmware& dialog) { dialog.ShowIdle(); });
    }
    void Close() override {
        // Not close(): that asks first while the job still sends.
        Post([](CFirmware& dialog) { dialog.done(QDialog::Rejected); });
    }
    void Renamed() override {
        // The layout OK reads the window, so it runs on the dialog's thread and
        // starts the next job from there; a name the layout refuses leaves it idle.
        Post([](CFirmware& dialog) {
            if (!dialog.m_ending && !dialog.StartLayoutUpload()) {
                dialog.ShowIdle();
            }
        });
    }
    void Ended() override {
        Post([](CFirmware& dialog) {
            if (dialog.m_endLoop != nullptr) {
                dialog.m_endLoop->quit();
            }
            if (dialog.m_stopRequested) {
                dialog.done(QDialog::Rejected);
            }
        });
    }

private:
    template <typename Call>
    void Post(Call call) {
        m_calls.Post([dialog = &m_dialog, call = std::move(call)] { call(*dialog); });
    }

    CFirmware& m_dialog;
    QueuedCalls& m_calls;
    MergedProgress m_progress;
};

CFirmware::CFirmware(DeviceLink& link, std::function<void()> endProgram, QWidget* parent)
    : QDialog(parent), m_link(link), m_endProgram(std::move(endProgram)) {
    BuildDialog(*this, FindDialogTemplate(kTemplate));
    chooseImageFile = [this] {
        const ImageFileDialogStart start = ImageFileDialogStartNow();
        return QFileDialog::getOpenFileName(this, {}, start.folder, start.filters);
    };
    const std::pair<int, void (CFirmware::*)()> handlers[] = {
        {kFileButton, &CFirmware::OnFile},
        {kUpdateButton, &CFirmware::OnUpdate},
        {kAutoUpdateButton, &CFirmware::OnAutoUpdate},
        {kConfigButton, &CFirmware::OnConfig},
        {kLayoutOkButton, &CFirmware::OnLayoutOk},
        {kVersionButton, &CFirmware::OnVersion},
        {kRenameOkButton, &CFirmware::OnRenameOk}};
    for (const auto& [id, handler] : handlers) {
        connect(FindControlAs<QPushButton>(*this, id), &QPushButton::clicked, this, handler);
    }
    connect(FindControlAs<QComboBox>(*this, kLayoutList), &QComboBox::currentIndexChanged, this,
            &CFirmware::ApplyLayout);
    MakeStatusLine(*FindControl(*this, kStatusLine));
}

CFirmware::~CFirmware() {
    m_ending = true;
    EndWorker();
}

void CFirmware::showEvent(QShowEvent* event) {
    // A window restored from the task bar is no new opening.
    if (!event->spontaneous()) {
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CFirmware::OnInitDialog() {
    m_ending = false;
    m_stopRequested = false;
    setWindowTitle(LoadString(kMessageFirmwareTitle));
    auto* layouts = FindControlAs<QComboBox>(*this, kLayoutList);
    {
        // The key zones follow the list only once the default image exists.
        const QSignalBlocker filling(layouts);
        layouts->clear();
        for (int index = 0; index < LayoutCount(); ++index) {
            layouts->addItem(QString::fromUtf8(LayoutName(index)));
        }
        layouts->setCurrentIndex(0);
    }
    ShowControlTexts(*this, kTemplate);
    ShowSending(false);
    BuildDefaultImage();
    ApplyLayout();
    useLastConfig();
}

void CFirmware::ApplyLayout() {
    lumora::ApplyLayout(FindControlAs<QComboBox>(*this, kLayoutList)->currentIndex());
}

void CFirmware::useLastConfig() {
    const SavedLayoutConfig saved = LoadLastConfig();
    FindControlAs<QLineEdit>(*this, kNameEdit)->setText(QString::fromStdString(saved.deviceName));
    auto* layouts = FindControlAs<QComboBox>(*this, kLayoutList);
    const QSignalBlocker selecting(layouts);
    layouts->setCurrentIndex(saved.layoutIndex);
    FinishRestore(saved.layoutIndex);
}

void CFirmware::OnLayoutOk() {
    StartLayoutUpload();
}

bool CFirmware::StartLayoutUpload() {
    const std::string name = FindControlAs<QLineEdit>(*this, kNameEdit)->text().toStdString();
    // A name over 16 bytes is cut into the image; one that is not printable
    // never travels.
    if (RefusedAsUnprintable(this, CheckDeviceName(name))) {
        return false;
    }
    if (!PrepareUploadImage(name)) {
        // The assignments would not fit the image; the keyboard gets nothing.
        ShowMessageBox(this, LoadString(kMessageTooManyCharacters));
        return false;
    }
    StoreLayoutIndex(FindControlAs<QComboBox>(*this, kLayoutList)->currentIndex());
    m_link.setDeviceName(ImageNameField(g_layoutImage));
    StartWorker(MODE_LAYOUT);
    return true;
}

bool CFirmware::event(QEvent* event) {
    // A box that the worker opens while the dialog ends would hold the worker up.
    if (m_ending && event->type() == QEvent::ChildPolished) {
        if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child())) {
            KeepWordsOf(*box);
            box->deleteLater();
        }
    }
    return QDialog::event(event);
}

void CFirmware::OnFile() {
    const QString path = chooseImageFile();
    if (path.isEmpty()) {
        return;
    }
    // A folder that cannot be kept only costs the next File its start.
    RememberImageFolder(path);
    const bool accepted = ModuleOfName(QFileInfo(path).fileName().toStdString()).has_value();
    if (accepted) {
        m_imagePath = path;
        SetStatus(FormatMessage(LoadString(kMessageFileChosen), {path}));
    } else {
        SetStatus(LoadString(kMessageFileRefused));
    }
    FindControl(*this, kUpdateButton)->setEnabled(accepted);
}

void CFirmware::OnUpdate() {
    if (m_imagePath.isEmpty()) {
        ShowMessageBox(this, LoadString(kMessageNoFile));
        return;
    }
    if (!SizeAccepted()) {
        return;
    }
    if (const auto module = ModuleOfName(QFileInfo(m_imagePath).fileName().toStdString())) {
        m_target = TransferCodeOf(*module);
    }
    StartWorker(MODE_UPDATE);
}

bool CFirmware::SizeAccepted() {
    const std::optional<std::uint64_t> size = ImageFileSize(m_imagePath.toStdString());
    // A missing image is the transfer's to report.
    if (!size) {
        return true;
    }
    switch (ClassOfImageSize(*size)) {
        case ImageSizeClass::TooLong:
            ShowMessageBox(this, FormatMessage(LoadString(kMessageImageTooLong), {m_imagePath}));
            return false;
        case ImageSizeClass::Large:
            return AskMessageBox(
                this,
                FormatMessage(LoadString(kMessageLargeImageQuestion),
                              {m_imagePath, *size, kLargeImageBytes, TransferMinutes(*size)}),
                LoadString(kMessageSendLargeImage), LoadString(kMessageDoNotSendLargeImage));
        case ImageSizeClass::Ordinary:
            break;
    }
    return true;
}

void CFirmware::OnAutoUpdate() {
    StartWorker(MODE_AUTO);
}

void CFirmware::OnConfig() {
    CMulKeyLayout picture(this);
    g_selectedKeyId = 0;
    g_previousKeyId = 0;
    picture.m_layoutIndex = FindControlAs<QComboBox>(*this, kLayoutList)->currentIndex();
    ConnectAssignmentEditors(picture);
    picture.exec();
}

void CFirmware::OnVersion() {
    StartWorker(MODE_VERSION);
}

void CFirmware::OnRenameOk() {
    m_link.setDeviceName({});
    const QString text = FindControlAs<QLineEdit>(*this, kNameEdit)->text();
    if (text.isEmpty()) {
        ShowMessageBox(this, LoadString(kMessageNameEmpty));
        return;
    }
    // The keyboard stores 16 bytes; a longer name is refused rather than cut,
    // and so is one with a character that is not printable.
    const std::string narrow = text.toStdString();
    const DeviceNameCheck check = CheckDeviceName(narrow);
    if (RefusedAsUnprintable(this, check)) {
        return;
    }
    if (check.problem != DeviceNameCheck::Problem::None) {
        ShowMessageBox(this, LoadString(kMessageNameTooLong));
        return;
    }
    m_link.setDeviceName(DeviceNameBytes(narrow));
    StartWorker(MODE_RENAME);
}

void CFirmware::StartWorker(FirmwareMode mode) {
    SetStatus(LoadString(kMessageChecking));
    // Only a job that has returned the dialog to idle, or handed the rename on to the
    // layout OK, can still be running: it has nothing left to do but end.
    m_job.reset();
    m_job = std::make_unique<FirmwareJob>(m_link,
                                          FirmwareJobInput{.mode = mode,
                                                           .imagePath = m_imagePath.toStdString(),
                                                           .target = m_target,
                                                           .texts = m_texts,
                                                           .pause = pause},
                                          std::make_unique<JobReports>(*this));
    DisableActions();
}

void CFirmware::DisableActions() {
    // A disabled button loses the focus, which would pass to the next control (the
    // layout list, where an arrow key changes the layout); it waits on the status
    // line, which tells how the action goes, and returns when the action ends.
    QWidget* focused = focusWidget();
    if (focused != nullptr &&
        std::ranges::count(kActionButtons, focused->property("controlId").toInt()) > 0) {
        m_actionWithFocus = focused;
        FindControl(*this, kStatusLine)->setFocus(Qt::OtherFocusReason);
    }
    for (int id : kActionButtons) {
        FindControl(*this, id)->setEnabled(false);
    }
}

void CFirmware::ShowIdle() {
    for (int id : kActionButtons) {
        FindControl(*this, id)->setEnabled(id != kUpdateButton);
    }
    QWidget* statusLine = FindControl(*this, kStatusLine);
    if (m_actionWithFocus != nullptr && statusLine->hasFocus()) {
        if (m_actionWithFocus->isEnabled()) {
            m_actionWithFocus->setFocus(Qt::OtherFocusReason);
        } else {
            focusNextChild();
        }
    }
    m_actionWithFocus = nullptr;
}

void CFirmware::ShowSending(bool sending) {
    auto* bar = FindControlAs<QProgressBar>(*this, kProgressBar);
    bar->setValue(0);
    bar->setVisible(sending);
    FindControl(*this, kUnplugWarning)->setVisible(sending);
}

void CFirmware::reject() {
    if (!m_job || !m_job->Sending()) {
        QDialog::reject();
        return;
    }
    // A stop on its way ends the dialog by itself.
    if (m_stopRequested) {
        return;
    }
    const bool stop =
        AskMessageBox(this, LoadString(kMessageStopQuestion), LoadString(kMessageStopButton),
                      LoadString(kMessageGoOnButton), QuestionDefault::No);
    // The transfer may have finished, and closed the dialog, while the question was open.
    if (!stop || m_ending) {
        return;
    }
    m_stopRequested = true;
    m_job->Stop();
    // A job that has already ended posts no further end.
    if (m_job->HasEnded()) {
        done(QDialog::Rejected);
    }
}

void CFirmware::EndSession() {
    // The job's end cancels it, which sends its words to the debugger output.
    if (isVisible()) {
        done(QDialog::Rejected);
    }
}

void CFirmware::done(int result) {
    if (m_ending) {
        return;
    }
    m_ending = true;
    QDialog::done(result);
    OnDestroy();
}

void CFirmware::OnDestroy() {
    // The job goes first, so that the leave never lands among a transfer's reports.
    EndWorker();
    {
        auto exchange = m_link.LockExchange();
        m_link.FindDevice();
        m_link.Handshake();
        m_link.Handshake();
        m_link.LeaveDevice();
    }
    if (m_endProgram) {
        m_endProgram();
    }
}

void CFirmware::EndWorker() {
    if (!m_job) {
        return;
    }
    m_job->Cancel();
    // The job may wait for a box of its own, which the loop below serves, and the stop
    // question may still be open; both close.
    for (QMessageBox* box : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        KeepWordsOf(*box);
        // At once: a deferred deletion would wait for the end of the loop below.
        delete box;
    }
    if (!m_job->HasEnded()) {
        QEventLoop loop;
        m_endLoop = &loop;
        // The end of a job before this one, still on its way, quits the loop too.
        while (!m_job->HasEnded()) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        m_endLoop = nullptr;
    }
    m_job.reset();
}

void CFirmware::SetStatus(const QString& text) {
    QWidget* statusLine = FindControl(*this, kStatusLine);
    statusLine->setProperty("text", text);
    AnnounceStatusChange(*statusLine);
    emit statusShown(text);
}
