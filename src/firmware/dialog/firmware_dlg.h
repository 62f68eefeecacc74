#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "device/device_link.h"
#include "firmware/dialog/firmware_job.h"
#include "platform/ui/queued_calls.h"

class QEventLoop;

// The Firmware/Layout dialog (template 135): firmware versions, firmware updates from
// a chosen image or the newest images in the program folder, and the layout
// controls. Every action that talks to the keyboard runs as a firmware job on a thread
// of its own while the action buttons are disabled; the job reaches the window only
// through queued calls. Closing the dialog ends the program: it stops the job, takes
// leave of the keyboard and asks the program to end; while an image or the layout is
// being sent, the user is asked first, and only an explicit stop or the end of the
// session ends the transfer.
// Created once by the panel and reused.
class CFirmware : public QDialog {
    Q_OBJECT

public:
    // link must outlive the dialog. endProgram runs on the user-interface thread once
    // the dialog has ended and taken leave of the keyboard.
    CFirmware(lumora::DeviceLink& link, std::function<void()> endProgram,
              QWidget* parent = nullptr);
    ~CFirmware() override;

    // Asks the user for an image file, starting where image_file_dialog.h says;
    // empty when cancelled. Tests replace it.
    std::function<QString()> chooseImageFile;
    // The job's pauses: between searches, between ready polls and before the
    // program closes after an update. Empty: real time, ended by closing. Tests
    // pass one that does not sleep.
    lumora::Pause pause;

    // The dialog's end, however it comes (close box, Escape, the job's close).
    void done(int result) override;
    // Escape, the close box and Alt+F4. While the job sends to the keyboard, asks
    // whether to stop (Enter and Escape go on) while the transfer goes on; a stop
    // ends the dialog once the job has told what it left undone.
    void reject() override;
    // The session ends and nobody is left to answer: an open dialog ends at once,
    // asking nothing. A transfer stops at its next report as a stop would, and what
    // it left undone, with the way to recover, goes to the debugger output instead
    // of a box; then the dialog takes leave and asks the program to end.
    void EndSession();

signals:
    // The status line shows text (on the user-interface thread).
    void statusShown(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The job's sink: its reports as queued calls onto this dialog.
    class JobReports;

    void OnInitDialog();
    void OnFile();
    void OnUpdate();
    // False for an image too long to send, and for a large one unless the user
    // confirms it in a box that names its size and the time it takes.
    bool SizeAccepted();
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
    // False, after telling why, when the name or the assignments refuse the upload.
    bool StartLayoutUpload();

    void StartWorker(lumora::FirmwareMode mode);
    void DisableActions();
    void ShowIdle();
    // The progress bar, from 0, and the warning not to unplug, while a transfer runs.
    void ShowSending(bool sending);
    void EndWorker();
    void SetStatus(const QString& text);

    lumora::DeviceLink& m_link;
    std::function<void()> m_endProgram;
    // The image that Update sends and the transfer code of its module.
    QString m_imagePath;
    std::uint8_t m_target = 0;
    // The version and type texts of both modules, as the last identity read gave them.
    lumora::KeyboardTexts m_texts;
    // The job's reports on their way to this dialog; declared before the job, so
    // they outlive it.
    lumora::QueuedCalls m_reportCalls;
    std::unique_ptr<lumora::FirmwareJob> m_job;
    // The loop that the dialog's end runs until the job has ended.
    QEventLoop* m_endLoop = nullptr;
    // Set while the dialog ends, so that a close posted by the job meanwhile does
    // not end it twice and a box the job opens goes at once.
    bool m_ending = false;
    // The user stopped the job's transfer: the job's end ends the dialog.
    bool m_stopRequested = false;
    // The action button that had the focus when its job started; it gets it back.
    QPointer<QWidget> m_actionWithFocus;
};
