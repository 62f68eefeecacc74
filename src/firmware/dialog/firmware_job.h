#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "device/cancel_token.h"
#include "device/keyboard_procedures.h"
#include "firmware/image_search.h"
#include "firmware/image_transfer.h"

namespace lumora {

// What a firmware job does once the keyboard is found, handshaken and ready.
enum FirmwareMode {
    MODE_UPDATE = 1,   // the chosen image
    MODE_RENAME = 2,   // the link's device name, then the window's layout OK
    MODE_AUTO = 3,     // the newest images in the program folder
    MODE_VERSION = 4,  // the module identities on the status line
    MODE_LAYOUT = 5    // the layout image, to a mainboard that takes one
};

// How a firmware job reaches its window. Every call comes on the job's thread; the
// window answers on its own, so none of them waits for it, except ShowMessage.
class FirmwareJobSink {
public:
    virtual ~FirmwareJobSink() = default;

    // The status line shows text.
    virtual void ShowStatus(const std::string& text) = 0;
    // An image or the layout starts (true) or stops (false) going to the keyboard.
    virtual void ShowSending(bool sending) = 0;
    // The transfer has sent this percentage of the image.
    virtual void ShowProgress(float percent) = 0;
    // Shows text in a message box and returns once the box has gone.
    virtual void ShowMessage(const std::string& text) = 0;
    // The identity read gave these texts; the next job starts with them.
    virtual void TextsRead(const KeyboardTexts& texts) = 0;
    // The action buttons may be used again: every end but the close and the rename's
    // hand-on to the layout OK.
    virtual void ShowIdle() = 0;
    // The window closes, after a finished transfer.
    virtual void Close() = 0;
    // The rename went out, whatever its answer: the window's layout OK follows.
    virtual void Renamed() = 0;
    // The job's last call: it has nothing left to do but end its thread.
    virtual void Ended() = 0;
};

// The job's input, copied when it starts.
struct FirmwareJobInput {
    FirmwareMode mode = MODE_VERSION;
    // MODE_UPDATE: the image and the transfer code of its module.
    std::filesystem::path imagePath;
    std::uint8_t target = 0;
    // The texts of the last identity read; an unknown identity keeps them.
    KeyboardTexts texts;
    // Between searches, between ready polls, while the keyboard comes back after a
    // finished update and before the close after a finished transfer. Empty: real
    // time, ended by Cancel.
    Pause pause;
};

// The Firmware/Layout dialog's work on its own thread: finds the keyboard, makes it
// ready, reads the module identities and runs the mode's action. It owns its input
// and its sink and shares nothing with the window but the device link, which it holds
// only while it exchanges reports, and it keeps the main panel's periodic handshake
// out of its way meanwhile.
class FirmwareJob {
public:
    // Starts the thread at once. link must outlive the job.
    FirmwareJob(DeviceLink& link, FirmwareJobInput input, std::unique_ptr<FirmwareJobSink> sink);
    // Returns when the thread has ended; call Cancel first to end it soon.
    ~FirmwareJob();
    FirmwareJob(const FirmwareJob&) = delete;
    FirmwareJob& operator=(const FirmwareJob&) = delete;

    // Callable from any thread: waits end at once, the transfer stops at its next
    // report, and the messages left go to the debugger output instead of a box.
    void Cancel() { m_cancel.Cancel(); }
    // The user's stop, callable from any thread: cancels as Cancel does, but a
    // stopped transfer is still told in a box that names what was not updated and
    // how to recover, and a finished one does not close the window.
    void Stop() {
        m_stopped = true;
        m_cancel.Cancel();
    }
    // True once the job has made its last call (Ended).
    bool HasEnded() const { return m_ended; }
    // True while an image or the layout goes to the keyboard: stopping now leaves
    // the module waiting for the rest.
    bool Sending() const { return m_sending; }

private:
    // The thread. Returns -1 when the handshake fails.
    int FirmwareWorkerProc();
    void RunAction(const ProcedureControl& control);
    void SearchImages(const ProcedureControl& control);
    void TransferImage(const std::filesystem::path& image, std::uint8_t target,
                       const ProcedureControl& control);
    void Rename();
    void UploadLayout(const ProcedureControl& control);
    // Runs transfer with Sending true, and tells the sink when it starts and ends.
    template <typename Transfer>
    ImageTransferResult Send(Transfer transfer);
    // The status line and the close after a finished transfer, with the module
    // versions read again in between after a firmware update; the message box of
    // one that failed, and stoppedMessage for one that was stopped.
    void ReportTransfer(const ImageTransferResult& result, int stoppedMessage, bool firmwareUpdate,
                        const ProcedureControl& control);
    // Waits for the keyboard to answer again after an update and shows its module
    // versions, or that it did not come back in time.
    void ShowVersionAfterUpdate(const ProcedureControl& control);
    // The texts of identities the next job starts with; an unknown identity keeps
    // those of an earlier read.
    void TakeTexts(const ModuleIdentities& identities);
    // A message box; once cancelled other than by Stop, the debugger output instead.
    void Tell(const std::string& text);
    // A catalogue message box, left out once cancelled: the window is going.
    void TellUnlessCancelled(const ProcedureControl& control, int message);
    // Every end that leaves the window open: the action buttons back, and the
    // status line telling what stopped the job.
    void ReturnToIdle();

    DeviceLink& m_link;
    const FirmwareJobInput m_input;
    // The input's texts, replaced by those of this job's identity read.
    KeyboardTexts m_texts;
    const std::unique_ptr<FirmwareJobSink> m_sink;
    CancelToken m_cancel;
    std::atomic<bool> m_stopped{false};
    // Only the job's thread reads and writes these three.
    // Set once the window closes by itself or the rename hands on to the layout OK.
    bool m_handedOn = false;
    // Cleared once the status line shows the job's outcome.
    bool m_statusOwed = true;
    std::string m_lastTold;
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_sending{false};
    std::thread m_thread;
};

}  // namespace lumora
