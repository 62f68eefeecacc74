#include "firmware_scenes.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "firmware/dialog/firmware_dlg.h"
#include "firmware/image_size.h"
#include "firmware/image_transfer.h"
#include "panel/lumora_dlg.h"
#include "platform/program_folder.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/message_ids.h"
#include "scene_file.h"
#include "sim/sim_transport.h"

namespace lumora {

namespace {

constexpr int kStatusWaitMs = 20000;
// Named for the simulated Bluetooth module, one version newer; the identity the
// module reports once the image is in place.
constexpr char kImageName[] = "segment1_0001020442540107.bin";
constexpr std::uint64_t kImageIdentity = 0x0001020442540107;

// AskFirst: Update on an image so large that the dialog asks first; the
// picture is of the question, which is then answered no. AskToStop: Escape
// during the update; the picture is of the question, answered "Go on".
enum class Action { None, Version, Update, AskFirst, AskToStop };

struct FirmwareScene {
    const char* name;
    bool keyboard;  // false: the dialog keeps searching
    Action action;
    int imageSize;
    // Slow acknowledgements hold the update in progress.
    std::chrono::milliseconds latency;
    // The status line that the picture waits for; empty: none.
    std::function<bool(const QString&)> shown;
    // The Bluetooth module takes the image's identity once it arrives.
    bool takesImage = false;
};

// A quarter of the way, so that the picture shows a real figure.
bool IsProgress(const QString& text) {
    return text.endsWith(u'%') && text.chopped(1).toFloat() >= 25.0f;
}

bool IsVersion(const QString& text) {
    return text.startsWith(LoadString(kMessageVersionHeader));
}

bool IsFinish(const QString& text) {
    return text == FormatMessage(LoadString(kMessageFinished), {});
}

const FirmwareScene kFirmwareScenes[] = {
    {"firmware-idle", true, Action::None, 0, std::chrono::milliseconds(1), {}},
    {"firmware-busy", false, Action::Version, 0, std::chrono::milliseconds(1), {}},
    {"firmware-version", true, Action::Version, 0, std::chrono::milliseconds(1), IsVersion},
    {"firmware-progress", true, Action::Update, 64 * 1024, std::chrono::milliseconds(100),
     IsProgress},
    {"firmware-finished", true, Action::Update, 1024, std::chrono::milliseconds(1), IsFinish},
    // The versions that the dialog reads once the keyboard answers again.
    {"firmware-updated-version", true, Action::Update, 1024, std::chrono::milliseconds(1),
     IsVersion, true},
    {"firmware-large-image",
     true,
     Action::AskFirst,
     static_cast<int>(kLargeImageBytes) + 1,
     std::chrono::milliseconds(1),
     {}},
    {"firmware-stop-question", true, Action::AskToStop, 64 * 1024, std::chrono::milliseconds(100),
     IsProgress},
};

// Runs start, then waits until the dialog shows a status line that satisfies shown.
bool RunUntilShown(CFirmware& dialog, const std::function<void()>& start,
                   const std::function<bool(const QString&)>& shown) {
    if (!shown) {
        start();
        return true;
    }
    QEventLoop loop;
    bool seen = false;
    QObject::connect(&dialog, &CFirmware::statusShown, &loop, [&](const QString& text) {
        if (shown(text)) {
            seen = true;
            loop.quit();
        }
    });
    QTimer::singleShot(kStatusWaitMs, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    return seen;
}

// Runs ask and saves the question the dialog then asks: the timer fires
// inside the question's own event loop, and Escape answers it.
bool SaveQuestion(CFirmware& dialog, const std::function<void()>& ask, const QDir& folder,
                  const char* name, const char* language) {
    bool saved = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            saved = SaveScene(*box, folder, name, language);
            box->reject();
        }
    });
    ask();
    if (!saved) {
        std::fprintf(stderr, "%s: the dialog asked nothing.\n", name);
    }
    return saved;
}

bool WriteScene(const FirmwareScene& scene, const QDir& folder, const char* language,
                const QString& imagePath) {
    SimOptions options;
    options.latency = scene.latency;
    if (scene.takesImage) {
        options.bluetoothAfterUpdate = kImageIdentity;
    }
    if (!scene.keyboard) {
        options.vendorId = 0;
    }
    DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(options)));
    link.SetHandshakeFallback(options.handshakeText);
    CLumoraDlg panel(link);
    // The scene ends with this function, whatever the dialog asks.
    CFirmware dialog(link, {}, &panel);
    dialog.chooseImageFile = [&imagePath] { return imagePath; };
    dialog.show();
    const auto start = [&] {
        switch (scene.action) {
            case Action::None:
                break;
            case Action::Version:
                FindControlAs<QPushButton>(dialog, firmware_dialog_ids::kVersionButton)->click();
                break;
            case Action::Update:
            case Action::AskFirst:
            case Action::AskToStop:
                FindControlAs<QPushButton>(dialog, firmware_dialog_ids::kFileButton)->click();
                FindControlAs<QPushButton>(dialog, firmware_dialog_ids::kUpdateButton)->click();
                break;
        }
    };
    if (scene.action == Action::AskFirst) {
        return SaveQuestion(dialog, start, folder, scene.name, language);
    }
    bool ok = RunUntilShown(dialog, start, scene.shown);
    if (!ok) {
        std::fprintf(stderr, "%s: the dialog did not get there.\n", scene.name);
    }
    if (scene.action == Action::AskToStop) {
        return SaveQuestion(
                   dialog, [&] { dialog.reject(); }, folder, scene.name, language) &&
               ok;
    }
    return SaveScene(dialog, folder, scene.name, language) && ok;
}

bool WriteImage(const QString& path, int size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, '\x5a')) == size;
}

}  // namespace

bool WriteFirmwareScenes(const QDir& folder, const char* language) {
    // The update writes its temporary copy into the program folder.
    QTemporaryDir programFolder;
    const std::filesystem::path shownFolder = ProgramFolder();
    SetProgramFolderOverride(programFolder.path().toStdString());
    bool ok = true;
    for (const FirmwareScene& scene : kFirmwareScenes) {
        const QString image = programFolder.filePath(QString::fromLatin1(kImageName));
        ok = WriteImage(image, scene.imageSize) && WriteScene(scene, folder, language, image) && ok;
    }
    SetProgramFolderOverride(shownFolder);
    return ok;
}

}  // namespace lumora
