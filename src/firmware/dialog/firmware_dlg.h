#pragma once

#include <QDialog>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "device/cancel_token.h"
#include "device/keyboard_procedures.h"
#include "firmware/dialog/worker_posts.h"
#include "firmware/image_search.h"
#include "firmware/image_transfer.h"

class CLumoraDlg;
class QEventLoop;

// The Firmware/Layout dialog (template 135): firmware versions, firmware updates from
// a chosen image or the newest images in the program folder, and the layout
// controls. Every action that talks to the keyboard runs on a worker thread while the
// action buttons are disabled; the worker reaches the window only through queued
// calls. Closing the dialog ends the program: it stops the worker, takes leave of the
// keyboard and closes the main panel. Created once by the panel and reused.
class CFirmware : public QDialog {
    Q_OBJECT

public:
    enum Mode {
        MODE_UPDATE = 1,
        MODE_RENAME = 2,
        MODE_AUTO = 3,
        MODE_VERSION = 4,
        MODE_LAYOUT = 5
    };

    explicit CFirmware(QWidget* parent = nullptr);
    ~CFirmware() override;

    // Set by the main panel before every opening: the owner of the device link.
    CLumoraDlg* m_pMainDlg = nullptr;

    // Asks the user for an image file; empty when cancelled. Tests replace it.
    std::function<QString()> chooseImageFile;
    // The worker's pauses: between searches, between ready polls and before the
    // program closes after an update. Empty: real time, ended by closing. Tests
    // pass one that does not sleep.
    lumora::Pause pause;

    // The dialog's end, however it comes (close box, Escape, the worker's close).
    void done(int result) override;

signals:
    // The status line shows text (on the user-interface thread).
    void statusShown(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnInitDialog();
    void OnFile();
    void OnUpdate();
    void OnAutoUpdate();
    void OnConfig();
    void OnVersion();
    void OnRenameOk();
    void OnDestroy();

    // The layout half: the list's selection applied to the key zones, the saved
    // state restored at opening, and OK (encode, name, start the upload).
    void ApplyLayout();
    void useLastConfig();
    void OnLayoutOk();

    void StartWorker(Mode mode);
    void DisableActions();
    void ShowIdle();
    void EndWorker();

    // The worker (firmware_worker.cpp). Returns -1 when the handshake fails.
    int FirmwareWorkerProc(CLumoraDlg* main);
    void RunAction(lumora::DeviceLink& link, const lumora::ProcedureControl& control);
    void SearchImages(lumora::DeviceLink& link, const lumora::ProcedureControl& control);
    void TransferImage(lumora::DeviceLink& link, const lumora::ProcedureControl& control);
    void Rename(lumora::DeviceLink& link);
    void UploadLayout(lumora::DeviceLink& link, const lumora::ProcedureControl& control);
    // The status line and the close after a finished transfer; the message box of
    // one that stopped.
    void ReportTransfer(const lumora::ImageTransferResult& result,
                        const lumora::ProcedureControl& control);

    // Callable from the worker.
    void PostStatus(const QString& text);
    void PostIdle();
    void PostClose();
    void SetStatus(const QString& text);
    // A message box owned by the dialog; once the dialog is closing, the debugger
    // output instead.
    void Tell(const QString& text);

    QString m_imagePath;
    // The version and type texts of both modules, as the last identity read gave them.
    lumora::KeyboardTexts m_texts;
    std::uint8_t m_target = 0;
    Mode m_mode = MODE_VERSION;
    lumora::CancelToken m_cancel;
    std::thread m_worker;
    std::atomic<bool> m_workerEnded{false};
    // The loop that the dialog's end runs until the worker has ended.
    QEventLoop* m_endLoop = nullptr;
    // Set while the dialog ends, so that a close posted by the worker meanwhile does
    // not end it twice and a box the worker opens goes at once.
    bool m_ending = false;
    lumora::MergedProgress m_progress;
};
