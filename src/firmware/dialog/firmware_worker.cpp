// The firmware/layout worker: finds the keyboard, makes it ready, reads the module
// identities and runs the dialog's action. It reaches the window only through queued
// calls and message boxes, and holds the keyboard only while it exchanges reports.
#include "device/report_frame.h"
#include "firmware/dialog/firmware_dlg.h"
#include "firmware/dialog/sleep_inhibitor.h"
#include "firmware/image_name.h"
#include "firmware/image_transfer.h"
#include "firmware/layout_upload.h"
#include "panel/lumora_dlg.h"
#include "platform/debug_output.h"
#include "platform/program_folder.h"
#include "platform/ui/message_box.h"
#include "resources/catalogue.h"

using namespace lumora;

namespace {

constexpr int kCommunicationFailureMessage = 385;
constexpr int kFoundMessage = 386;
constexpr int kVersionHeaderMessage = 387;
constexpr int kUnknownMessage = 388;
constexpr int kRenamedMessage = 390;
constexpr int kRenameFailedMessage = 391;

// Keeps the main panel's periodic handshake out of the worker's exchanges.
class HandshakeHold {
public:
    explicit HandshakeHold(DeviceLink& link) : m_link(link) { m_link.g_holdHandshake = 1; }
    ~HandshakeHold() { m_link.g_holdHandshake = 0; }
    HandshakeHold(const HandshakeHold&) = delete;
    HandshakeHold& operator=(const HandshakeHold&) = delete;

private:
    DeviceLink& m_link;
};

std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::path(text.toStdString());
}

// Both handshakes with the keyboard held.
bool Handshaken(DeviceLink& link) {
    auto exchange = link.LockExchange();
    return exchange.held() && HandshakeTwice(link);
}

// A transfer to the keyboard, run with the exchange held and the computer kept
// awake: a suspend in the middle would leave the module half-flashed.
template <typename Transfer>
ImageTransferResult Exclusively(DeviceLink& link, Transfer transfer) {
    const SleepInhibitor inhibitor;
    auto exchange = link.LockExchange();
    return transfer();
}

}  // namespace

int CFirmware::FirmwareWorkerProc(CLumoraDlg* main) {
    DeviceLink& link = main->link();
    const ProcedureControl control{.cancel = &m_cancel, .pause = pause};
    if (!FindKeyboard(link, control, true)) {
        return 0;
    }
    HandshakeHold hold(link);
    if (!Handshaken(link)) {
        Tell(LoadString(kCommunicationFailureMessage));
        return -1;
    }
    PostStatus(LoadString(kFoundMessage));
    RunAction(link, control);
    return 0;
}

void CFirmware::RunAction(DeviceLink& link, const ProcedureControl& control) {
    ModuleIdentities identities;
    {
        auto exchange = link.LockExchange();
        if (!WaitUntilReady(link, control)) {
            return;
        }
        if (m_mode == MODE_RENAME) {
            Rename(link);
            return;
        }
        VersionReports reports;
        ReadVersionReports(link, reports);
        identities = ModuleIdentities::From(reports.first, reports.second);
    }
    // An unknown identity keeps the texts of an earlier read.
    if (!identities.Unknown()) {
        m_texts = KeyboardTexts::From(identities);
    }
    switch (m_mode) {
        case MODE_UPDATE:
            TransferImage(link, control);
            break;
        case MODE_AUTO:
            SearchImages(link, control);
            break;
        case MODE_VERSION:
            PostStatus(QString::fromStdString(
                VersionMessage(identities, LoadString(kVersionHeaderMessage).toStdString(),
                               LoadString(kUnknownMessage).toStdString())));
            PostIdle();
            break;
        case MODE_LAYOUT:
            if (IsLayoutMainboard(m_texts.mainboard.type)) {
                UploadLayout(link, control);
            } else {
                Tell(LoadString(kMessageTypeMismatch));
            }
            break;
        case MODE_RENAME:
            break;
    }
}

void CFirmware::SearchImages(DeviceLink& link, const ProcedureControl& control) {
    const std::filesystem::path folder = ProgramFolder();
    const ImageSearch search = lumora::SearchImages(ListImageFiles(folder), m_texts);
    // Every decision is told before the chosen image goes, so that no box waits
    // for the user while the keyboard waits for reports.
    for (const ImageVerdict& verdict : search.verdicts) {
        if (verdict.message != 0) {
            Tell(LoadString(verdict.message));
        }
    }
    if (!search.chosen) {
        return;
    }
    // The buttons are disabled, so the user-interface thread leaves these alone.
    const std::string& name = search.verdicts[*search.chosen].name;
    m_imagePath = QString::fromStdString((folder / name).string());
    m_target = TransferCodeOf(*ModuleOfName(name));
    TransferImage(link, control);
}

void CFirmware::TransferImage(DeviceLink& link, const ProcedureControl& control) {
    ReportTransfer(Exclusively(link,
                               [&] {
                                   return lumora::TransferImage(
                                       link, PathOf(m_imagePath), m_target, control,
                                       [this](float percent) { m_progress.Post(percent); });
                               }),
                   control);
}

void CFirmware::UploadLayout(DeviceLink& link, const ProcedureControl& control) {
    ReportTransfer(Exclusively(link, [&] { return lumora::UploadLayout(link, control); }), control);
}

void CFirmware::ReportTransfer(const ImageTransferResult& result, const ProcedureControl& control) {
    if (result.finished) {
        PostStatus(FormatMessage(LoadString(result.message), {}));
        if (control.PauseFor(kFinishDelay)) {
            PostClose();
        }
        return;
    }
    if (result.message != 0) {
        Tell(FormatMessage(LoadString(result.message), {QString::fromStdString(result.argument)}));
    }
}

void CFirmware::Rename(DeviceLink& link) {
    PostStatus(LoadString(link.SetDeviceName() ? kRenamedMessage : kRenameFailedMessage));
    // The layout OK follows whatever the rename gave; it reads the window, so it
    // runs on the user-interface thread and starts the next worker from there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_ending) {
                OnLayoutOk();
            }
        },
        Qt::QueuedConnection);
}

void CFirmware::Tell(const QString& text) {
    // Nobody is left to read a box once the dialog closes.
    if (m_cancel.IsCancelled()) {
        DebugOutput(text.toStdString());
        return;
    }
    ShowMessageBox(this, text);
}
