/*
 * Runs one keyboard action on a thread of its own: it finds the keyboard, handshakes, waits until
 * the keyboard is ready, then renames, reads versions, sends a firmware image or uploads the
 * layout, by mode. Results reach the dialog only as sink reports. Tell records each message and
 * sends it to the debugger output instead of a box once the cancel flag is set without m_stopped.
 * When the procedure returns, the thread restores the idle state unless a finish or a rename
 * handed the job on, then sets m_ended and reports Ended.
 */
#include "firmware/dialog/firmware_job.h"

#include "firmware/dialog/sleep_inhibitor.h"
#include "firmware/image_name.h"
#include "firmware/image_size.h"
#include "firmware/keyboard_return.h"
#include "firmware/layout_upload.h"
#include "platform/debug_output.h"
#include "platform/program_folder.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

// A catalogue text in the current language, as it is or with its placeholders
// replaced.
std::string Text(int message) {
    return LoadString(message).toStdString();
}

std::string Formatted(int message, const std::vector<FormatArg>& args) {
    return FormatMessage(LoadString(message), args).toStdString();
}

// The module versions, as the Version button shows them.
std::string VersionText(const ModuleIdentities& identities) {
    return VersionMessage(identities, Text(kMessageVersionHeader), Text(kMessageVersionUnknown));
}

// Keeps the main panel's periodic handshake out of the worker's exchanges.
class HandshakeHold {
public:
    // Set for the hold's lifetime, so every return after the keyboard search releases it. Copying
    // is deleted, so the flag is cleared once, by the one owner.
    explicit HandshakeHold(DeviceLink& link) : m_link(link) { m_link.g_holdHandshake = 1; }
    ~HandshakeHold() { m_link.g_holdHandshake = 0; }
    HandshakeHold(const HandshakeHold&) = delete;
    HandshakeHold& operator=(const HandshakeHold&) = delete;

private:
    DeviceLink& m_link;
};

// Both handshakes with the keyboard held.
bool Handshaken(DeviceLink& link) {
    auto exchange = link.LockExchange();
    // When the lock is not held, no handshake is tried and the result is false.
    return exchange.held() && HandshakeTwice(link);
}

// A transfer to the keyboard, run with the exchange held and the computer kept
// awake: a suspend in the middle would leave the module half-flashed.
template <typename Transfer>
ImageTransferResult Exclusively(DeviceLink& link, Transfer transfer) {
    // The inhibitor is declared before the exchange, so the lock is released first and the
    // computer may sleep only after the transfer and its lock are over.
    const SleepInhibitor inhibitor;
    auto exchange = link.LockExchange();
    return transfer();
}

}  // namespace

FirmwareJob::FirmwareJob(DeviceLink& link, FirmwareJobInput input,
                         std::unique_ptr<FirmwareJobSink> sink)
    : m_link(link), m_input(std::move(input)), m_texts(m_input.texts), m_sink(std::move(sink)) {
    // The thread starts in the constructor body, after the initialiser list has set every member
    // it reads. m_texts starts as the dialog's copy and changes only when an identity is read.
    m_thread = std::thread([this] {
        FirmwareWorkerProc();
        // A finish or a rename sets m_handedOn. The finish then closes the dialog, or the layout
        // OK follows the rename, so the idle state is not restored here.
        if (!m_handedOn) {
            ReturnToIdle();
        }
        // m_ended is set before Ended is reported, so the report never reaches the dialog ahead of
        // the flag.
        m_ended = true;
        m_sink->Ended();
    });
}

FirmwareJob::~FirmwareJob() {
    // Blocks until the thread has run to its end, the Ended report included.
    m_thread.join();
}

// Returns 0 when the keyboard is not found or the action ran, and -1 when the handshake fails; the
// thread body ignores the value.
int FirmwareJob::FirmwareWorkerProc() {
    const ProcedureControl control{.cancel = &m_cancel, .pause = m_input.pause};
    if (!FindKeyboard(m_link, control, kKeyboardSearches)) {
        TellUnlessCancelled(control, kMessageKeyboardNotFound);
        return 0;
    }
    HandshakeHold hold(m_link);
    if (!Handshaken(m_link)) {
        // Silence, unlike a refusal, is what a keyboard left in a transfer gives.
        const bool unanswered = HidLink::lastError().failure == LinkFailure::NoAnswer;
        Tell(Text(unanswered ? kMessageHandshakeUnanswered : kMessageCommunicationFailure));
        return -1;
    }
    m_sink->ShowStatus(Text(kMessageAdapterFound));
    RunAction(control);
    return 0;
}

void FirmwareJob::RunAction(const ProcedureControl& control) {
    ModuleIdentities identities;
    {
        // The exchange is held across the readiness wait, the rename and the version reads. It is
        // released at the closing brace, before a transfer takes it again through Exclusively.
        auto exchange = m_link.LockExchange();
        if (!WaitUntilReady(m_link, control, kReadyPolls)) {
            TellUnlessCancelled(control, HidLink::lastError().failure == LinkFailure::NotReady
                                             ? kMessageKeyboardNotReady
                                             : kMessageKeyboardNotFound);
            return;
        }
        // A rename needs no version reports. It runs under this lock and ends the action.
        if (m_input.mode == MODE_RENAME) {
            Rename();
            return;
        }
        VersionReports reports;
        if (!ReadVersionReports(m_link, reports)) {
            Tell(Text(m_link.lastError().failure == LinkFailure::OnlyFirstVersionReport
                          ? kMessageOnlyFirstVersionReport
                          : kMessageVersionsUnanswered));
            return;
        }
        identities = ModuleIdentities::From(reports.first, reports.second);
    }
    // The texts are taken before the mode runs, so the layout check and the image search see this
    // reading. An unknown identity keeps the texts the job started with.
    TakeTexts(identities);
    switch (m_input.mode) {
        case MODE_UPDATE:
            TransferImage(m_input.imagePath, m_input.target, control);
            break;
        case MODE_AUTO:
            SearchImages(control);
            break;
        case MODE_VERSION:
            m_sink->ShowStatus(VersionText(identities));
            // The version line is the final word, so ReturnToIdle does not replace it with the
            // last message told.
            m_statusOwed = false;
            break;
        case MODE_LAYOUT:
            // Only a mainboard type the layout accepts takes the upload. A mismatch is told, and
            // the job returns to idle.
            if (IsLayoutMainboard(m_texts.mainboard.type)) {
                UploadLayout(control);
            } else {
                Tell(Text(kMessageTypeMismatch));
            }
            break;
        // Not reached, since a rename returned above; listed with the other modes.
        case MODE_RENAME:
            break;
    }
}

void FirmwareJob::SearchImages(const ProcedureControl& control) {
    const std::filesystem::path folder = ProgramFolder();
    const ImageSearch search =
        lumora::SearchImages(ListImageFiles(folder), m_texts, SizesIn(folder, false));
    // Every decision is told before the chosen image goes, so that no box waits
    // for the user while the keyboard waits for reports.
    for (const ImageVerdict& verdict : search.verdicts) {
        if (verdict.message != 0) {
            Tell(Text(verdict.message));
        }
        // Only File and Update send a large image, after asking.
        if (verdict.decision == ImageDecision::Large) {
            Tell(Formatted(kMessageLargeImageSkipped,
                           {QString::fromStdString(verdict.name), kLargeImageBytes}));
        }
    }
    if (!search.chosen) {
        return;
    }
    // chosen indexes into verdicts. The chosen name must map to a module, since ModuleOfName's
    // result is dereferenced unchecked.
    const std::string& name = search.verdicts[*search.chosen].name;
    TransferImage(folder / name, TransferCodeOf(*ModuleOfName(name)), control);
}

void FirmwareJob::TransferImage(const std::filesystem::path& image, std::uint8_t target,
                                const ProcedureControl& control) {
    // The stop message names what was cut: the Bluetooth module for its transfer code, the
    // mainboard for any other. true marks a firmware update, whose versions are read back once it
    // finishes.
    ReportTransfer(Send([&] {
                       return lumora::TransferImage(
                           m_link, image, target, control,
                           [this](float percent) { m_sink->ShowProgress(percent); });
                   }),
                   target == TransferCodeOf(ImageModule::Bluetooth) ? kMessageBluetoothStopped
                                                                    : kMessageMainboardStopped,
                   true, control);
}

template <typename Transfer>
ImageTransferResult FirmwareJob::Send(Transfer transfer) {
    // m_sending is true only around the locked transfer, and the sink shows the bar and the unplug
    // warning for the same span.
    m_sending = true;
    m_sink->ShowSending(true);
    const ImageTransferResult result = Exclusively(m_link, transfer);
    m_sending = false;
    m_sink->ShowSending(false);
    return result;
}

void FirmwareJob::UploadLayout(const ProcedureControl& control) {
    // false: a layout upload reads no versions back.
    ReportTransfer(Send([&] { return lumora::UploadLayout(m_link, control); }),
                   kMessageLayoutStopped, false, control);
}

void FirmwareJob::ReportTransfer(const ImageTransferResult& result, int stoppedMessage,
                                 bool firmwareUpdate, const ProcedureControl& control) {
    if (result.finished) {
        // A finish hands the job on, so the thread does not restore the idle state. The dialog is
        // closed when PauseFor returns true after the finish delay.
        m_handedOn = true;
        m_sink->ShowStatus(Formatted(result.message, {}));
        if (firmwareUpdate) {
            ShowVersionAfterUpdate(control);
        }
        if (control.PauseFor(kFinishDelay)) {
            m_sink->Close();
        }
        return;
    }
    if (result.message != 0) {
        // A stop is told in the words for whatever was being sent. Any other failure keeps its own
        // message, with the result's argument filled in. A zero message tells nothing.
        Tell(Formatted(result.message == kMessageStopped ? stoppedMessage : result.message,
                       {QString::fromStdString(result.argument)}));
    }
}

void FirmwareJob::ShowVersionAfterUpdate(const ProcedureControl& control) {
    ModuleIdentities identities;
    bool answered = false;
    {
        auto exchange = m_link.LockExchange();
        // The lock covers only the wait for the identities; it is released before anything is
        // reported.
        answered = WaitForIdentities(m_link, control, identities);
    }
    // A cancelled wait means the window is going.
    if (control.Cancelled()) {
        return;
    }
    if (!answered) {
        m_sink->ShowStatus(Formatted(kMessageKeyboardNotBack, {kKeyboardReturnWait.count()}));
        return;
    }
    TakeTexts(identities);
    m_sink->ShowStatus(VersionText(identities));
}

void FirmwareJob::TakeTexts(const ModuleIdentities& identities) {
    // An unknown reading leaves both m_texts and the dialog's copy as they were.
    if (!identities.Unknown()) {
        m_texts = KeyboardTexts::From(identities);
        m_sink->TextsRead(m_texts);
    }
}

void FirmwareJob::Rename() {
    // The job counts as handed on: Renamed lets the dialog start the layout upload from its own
    // thread, or go idle when the upload is refused.
    m_sink->ShowStatus(Text(m_link.SetDeviceName() ? kMessageRenamed : kMessageRenameFailed));
    m_handedOn = true;
    m_sink->Renamed();
}

void FirmwareJob::ReturnToIdle() {
    // The status line may still show a step that never finished ("Checking device",
    // "Found adapter, on sending data", a percentage); the last failure replaces it.
    if (m_statusOwed) {
        m_sink->ShowStatus(m_lastTold);
    }
    // ShowIdle comes after the final status, so the buttons come back only once the line shows how
    // the job ended.
    m_sink->ShowIdle();
}

void FirmwareJob::TellUnlessCancelled(const ProcedureControl& control, int message) {
    if (!control.Cancelled()) {
        Tell(Text(message));
    }
}

void FirmwareJob::Tell(const std::string& text) {
    // Recorded even when it goes only to the debugger output, so ReturnToIdle can still put it on
    // the status line.
    m_lastTold = text;
    // Nobody is left to read a box once the dialog closes.
    if (m_cancel.IsCancelled() && !m_stopped) {
        DebugOutput(text);
        return;
    }
    m_sink->ShowMessage(text);
}

}  // namespace lumora
