// lumora-screenshots DIR: pictures of the main panel, the sleep time dialog, the
// firmware/layout dialog, the assignment editors and the keyboard picture (in each
// layout) in each language, as a user sees them, rendered on the offscreen platform
// into DIR.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QSlider>
#include <QTimer>

#include <cstdio>

#include "editor_scenes.h"
#include "firmware_scenes.h"
#include "panel/lock_limit.h"
#include "panel/lumora_dlg.h"
#include "panel/sleep_time.h"
#include "picture_scenes.h"
#include "platform/program_folder.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/focus_mark_style.h"
#include "platform/ui/message_box.h"
#include "resources/catalogue.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/message_ids.h"
#include "scene_file.h"
#include "sim/sim_transport.h"

using namespace lumora;

namespace {

constexpr int kCountWaitMs = 10000;

struct LanguageName {
    Language language;
    const char* name;
};

constexpr LanguageName kLanguages[] = {
    {Language::English, "en"}, {Language::French, "fr"}, {Language::Chinese, "zh"}};

struct Scene {
    const char* name;
    bool keyboard;  // false: the panel is still searching
    std::uint32_t count;
    bool sliderAtTop;
    bool handshakeSet = true;  // false: app.ini gives no handshake text
};

constexpr Scene kScenes[] = {
    {"panel-count-0", false, 0, false},       {"panel-count-12345", true, 12345, false},
    {"panel-count-640", true, 640, false},    {"panel-count-at-limit", true, 1000, false},
    {"panel-slider-top", true, 500000, true}, {"panel-setup-problem", true, 640, false, false},
};

// Where the set-up problem scene says app.ini belongs, as on an installed system.
constexpr char kShownProgramFolder[] = "/opt/lumora";

// The simulated keyboard of a scene; without a keyboard the panel keeps searching.
SimOptions SceneKeyboard(const Scene& scene) {
    SimOptions options;
    options.initialCount = scene.count;
    if (!scene.keyboard) {
        options.vendorId = 0;
    }
    return options;
}

// Shows the panel and, with a keyboard, waits until it shows the keyboard's count.
bool ShowScene(CLumoraDlg& panel, const Scene& scene) {
    if (!scene.keyboard) {
        panel.show();
        return true;
    }
    QEventLoop loop;
    bool shown = false;
    QObject::connect(&panel, &CLumoraDlg::touchCountShown, &loop, [&] {
        shown = true;
        loop.quit();
    });
    QTimer::singleShot(kCountWaitMs, &loop, &QEventLoop::quit);
    panel.show();
    loop.exec();
    if (scene.sliderAtTop) {
        FindControlAs<QSlider>(panel, main_panel_ids::kLimitSlider)->setValue(kLimitSliderMin);
    }
    return shown;
}

bool WriteLanguage(const QDir& folder, const LanguageName& language) {
    SetCurrentLanguage(language.language);
    SetMessageBoxTexts(LoadString(kMessageProgramTitle), LoadString(kMessageOk));
    bool ok = true;
    for (const Scene& scene : kScenes) {
        const SimOptions keyboard = SceneKeyboard(scene);
        // Declared before the panel, so that it outlives it.
        DeviceLink link(MakeSimulatedTransport(std::make_shared<SimKeyboard>(keyboard)));
        link.SetHandshakeFallback(scene.handshakeSet ? keyboard.handshakeText : std::string());
        CLumoraDlg panel(link);
        panel.setWindowTitle(LoadString(kMessageProgramTitle));
        if (!ShowScene(panel, scene)) {
            std::fprintf(stderr, "%s: the simulated keyboard did not answer.\n", scene.name);
            ok = false;
        }
        ok = SaveScene(panel, folder, scene.name, language.name) && ok;
        if (!scene.keyboard) {
            CSleepTime sleepTime(&panel);
            sleepTime.m_pParent = &panel;
            ok = SaveScene(sleepTime, folder, "sleep-time", language.name) && ok;
        }
    }
    ok = WriteEditorScenes(folder, language.name) && ok;
    ok = WritePictureScenes(folder, language.name) && ok;
    return WriteFirmwareScenes(folder, language.name) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    UseFocusMarkStyle();
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora-screenshots DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Never this build's folder: no app.ini of a developer's shows in the pictures.
    SetProgramFolderOverride(kShownProgramFolder);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "%s cannot be created.\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (const LanguageName& language : kLanguages) {
        ok = WriteLanguage(folder, language) && ok;
    }
    return ok ? 0 : 1;
}
