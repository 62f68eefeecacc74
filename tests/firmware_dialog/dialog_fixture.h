#pragma once

// A Firmware/Layout dialog on the simulated keyboard, driven by control id, with
// message boxes recorded and the worker's pauses skipped.
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "firmware/dialog/firmware_dlg.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "sim/sim_transport.h"
#include "sim_link.h"

namespace lumora::test {

// The dialog's controls, under the short names the tests use.
constexpr int kFile = firmware_dialog_ids::kFileButton;
constexpr int kUpdate = firmware_dialog_ids::kUpdateButton;
constexpr int kAutoUpdate = firmware_dialog_ids::kAutoUpdateButton;
constexpr int kLayoutList = firmware_dialog_ids::kLayoutList;
constexpr int kConfig = firmware_dialog_ids::kConfigButton;
constexpr int kLayoutOk = firmware_dialog_ids::kLayoutOkButton;
constexpr int kNameEdit = firmware_dialog_ids::kNameEdit;
constexpr int kRenameOk = firmware_dialog_ids::kRenameOkButton;
constexpr int kVersion = firmware_dialog_ids::kVersionButton;
constexpr int kProgressBar = firmware_dialog_ids::kProgressBar;
constexpr int kUnplugWarning = firmware_dialog_ids::kUnplugWarning;
// What the simulated Bluetooth module would report after this image: a newer
// version; and an image of the simulated mainboard's own version.
constexpr char kNewerBluetoothImage[] = "segment1_0001020442540107.bin";
constexpr char kSameMainboardImage[] = "segment2_000102034501a20a.bin";
constexpr std::uint8_t kImageByte = 0xa5;

// A dialog on a simulated keyboard, opened as Advance opens it, with every status line
// and message box it shows.
class DialogFixture {
public:
    // The link sends linkHandshakeText; empty: the one the keyboard expects.
    explicit DialogFixture(const SimOptions& options = {},
                           const std::string& linkHandshakeText = {})
        : m_keyboard(std::make_shared<SimKeyboard>(options)),
          m_sim(MakeSimulatedTransport(m_keyboard),
                linkHandshakeText.empty() ? options.handshakeText : linkHandshakeText),
          m_dialog(m_sim.link(), [this] { ++programEnds; }) {
        AnswerQuestions(false);
        QObject::connect(&m_dialog, &CFirmware::statusShown,
                         [this](const QString& text) { statuses << text; });
        m_dialog.pause = [](std::chrono::milliseconds) { return true; };
        m_dialog.show();
    }
    ~DialogFixture() { SetMessageBoxHook({}); }

    // Records every box, with whether the dialog still showed, and answers every
    // question yes or no.
    void AnswerQuestions(bool yes) {
        SetMessageBoxHook(
            [this](const QString& text, const QString&) {
                boxes << text;
                shownAtBoxes << m_dialog.isVisible();
            },
            yes);
    }

    CFirmware& dialog() { return m_dialog; }
    SimKeyboard& keyboard() { return *m_keyboard; }
    SimLink& sim() { return m_sim; }
    QPushButton& Button(int id) { return *FindControlAs<QPushButton>(m_dialog, id); }
    // An image of size bytes in the program folder.
    QString WriteImage(const QString& name, int size) {
        const QString path = m_sim.folder() + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, static_cast<char>(kImageByte)));
        return path;
    }
    void ChooseAndUpdate(const QString& path) {
        m_dialog.chooseImageFile = [path] { return path; };
        QTest::mouseClick(&Button(kFile), Qt::LeftButton);
        QTest::mouseClick(&Button(kUpdate), Qt::LeftButton);
    }
    std::size_t ImageSize(std::uint8_t code) const { return m_keyboard->Image(code).size(); }
    // Opens the dialog again, as the next Advance does, after files were put in place.
    void Reopen() {
        m_dialog.hide();
        m_dialog.show();
    }

    QStringList statuses;
    QStringList boxes;
    QList<bool> shownAtBoxes;
    // How often the dialog asked the program to end.
    int programEnds = 0;

private:
    std::shared_ptr<SimKeyboard> m_keyboard;
    SimLink m_sim;
    CFirmware m_dialog;
};

}  // namespace lumora::test
