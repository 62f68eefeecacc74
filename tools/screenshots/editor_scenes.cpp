/*
 * Writes screenshot scenes of the key-assignment editor for one language. It first sets shared
 * custom texts, then for each scene selects key A in a default-layout picture with a given
 * assignment, builds a CMulKeyTab around it and saves it with SaveScene. Scenes that need focus or
 * a table selection show the window without putting it on screen. The shortcut editor is fed
 * synthetic key presses. The shared key state is cleared at the end.
 */
#include "editor_scenes.h"

#include <linux/input-event-codes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <string>

#include "editors/core/custom_text_table.h"
#include "editors/dialogs/mul_key_tab.h"
#include "editors/dialogs/mul_key_tab_media.h"
#include "editors/dialogs/mul_key_tab_shortcut.h"
#include "editors/dialogs/mul_key_tab_text.h"
#include "editors/dialogs/shortcut_modify.h"
#include "keymap/key_labels.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_names.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/assignment_window_ids.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "resources/ids/message_ids.h"
#include "resources/ids/shortcut_editor_ids.h"
#include "scene_file.h"

namespace lumora {

namespace {

// The "Radiology, room 4" row of kCustomTexts.
constexpr int kCustomTextRow = 2;

struct HostScene {
    const char* name;
    KeyAssignment assignment;
};

// The order matters: the chosen-row scene takes entry 2 and the focus scenes take entry 0.
const HostScene kHostScenes[] = {
    {"editor-media", {AssignMedia, 15, 0}},       // "Volume Up"
    {"editor-shortcut", {AssignShortcut, 3, 0}},  // "Win+L"
    {"editor-custom", {AssignCustomText, 1, 0}},
};

const char* const kCustomTexts[] = {"Dr. Martin", "Patient ID: ", "Radiology, room 4",
                                    "Thank you!"};

// The key A selected in a picture of the default layout, as a click does.
void SelectKeyA(CMulKeyLayout& picture, const KeyAssignment& assignment) {
    // The assignment goes into the slot for key button 42, counted from kFirstKeyButtonId.
    picture.m_layoutIndex = LayoutIndexOf(kDefaultLayoutName);
    g_selectedKeyId = keyboard_picture_ids::KeyButton(42);
    g_keyAssignments[keyboard_picture_ids::KeyButton(42) - kFirstKeyButtonId] = assignment;
}

// Depends on SelectKeyA having set the picture's layout index first.
QString Caption(const CMulKeyLayout& picture) {
    return LoadString(kMessageCurrentKey) +
           QString::fromUtf8(KeyLabel(picture.m_layoutIndex,
                                      keyboard_picture_ids::KeyButton(42) - kFirstKeyButtonId));
}

bool WriteHostScene(const QDir& folder, const char* language, const HostScene& scene) {
    CMulKeyLayout picture;
    SelectKeyA(picture, scene.assignment);
    CMulKeyTab host(picture, Caption(picture));
    return SaveScene(host, folder, scene.name, language);
}

// A row chosen by a click on the custom text page, so that the line under the
// grid tells its length.
bool WriteChosenTextRow(const QDir& folder, const char* language) {
    CMulKeyLayout picture;
    SelectKeyA(picture, kHostScenes[2].assignment);
    CMulKeyTab host(picture, Caption(picture));
    // The window is shown off screen so the table can take a current row and the widgets can take
    // focus.
    host.setAttribute(Qt::WA_DontShowOnScreen, true);
    host.show();
    QTableView& grid = host.findChild<CMulKeyTab_3*>()->grid();
    grid.setCurrentIndex(grid.model()->index(kCustomTextRow, 0));
    const bool ok = SaveScene(host, folder, "editor-custom-chosen", language);
    host.hide();
    return ok;
}

// The focus marks on the black pages: on the tabs, on a page's OK, on the
// media list's current function, and around the shortcut grid.
bool WriteFocusScenes(const QDir& folder, const char* language) {
    CMulKeyLayout picture;
    SelectKeyA(picture, kHostScenes[0].assignment);
    CMulKeyTab host(picture, Caption(picture));
    host.setAttribute(Qt::WA_DontShowOnScreen, true);
    host.show();
    // The focus shows only in the active window.
    QApplication::setActiveWindow(&host);
    FindControlAs<QTabWidget>(host, assignment_window_ids::kTabControl)->tabBar()->setFocus();
    bool ok = SaveScene(host, folder, "editor-focus-tabs", language);
    FindControl(*host.findChild<CMulKeyTab_1*>(), assignment_page_ids::kOkButton)->setFocus();
    ok = SaveScene(host, folder, "editor-focus-ok", language) && ok;
    FindControl(*host.findChild<CMulKeyTab_1*>(), assignment_page_ids::kMediaList)->setFocus();
    ok = SaveScene(host, folder, "editor-focus-media", language) && ok;
    // The grid lives on the second tab, which must be current before it can be focused.
    FindControlAs<QTabWidget>(host, assignment_window_ids::kTabControl)->setCurrentIndex(1);
    host.findChild<CMulKeyTab_2*>()->grid().setFocus();
    ok = SaveScene(host, folder, "editor-focus-grid", language) && ok;
    host.hide();
    return ok;
}

// A key pressed and let go on the PC keyboard, as X11 reports it: the evdev
// code plus 8, to the control with the focus.
void PressAndRelease(QWidget& window, int evdevCode) {
    QWidget* focus = window.focusWidget();
    // When nothing has focus, the window itself receives the keys.
    QWidget& receiver = focus != nullptr ? *focus : window;
    // The Qt key is unknown, so the only key information the receiver gets is the native scan
    // code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    static_cast<quint32>(evdevCode + 8), 0, 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                      static_cast<quint32>(evdevCode + 8), 0, 0);
    QCoreApplication::sendEvent(&receiver, &press);
    QCoreApplication::sendEvent(&receiver, &release);
}

bool WriteShortcutEditor(const QDir& folder, const char* language) {
    CMulKeyLayout picture;
    SelectKeyA(picture, {});
    CMulKeyTab host(picture, Caption(picture));
    CShortcutModify editor(picture.m_layoutIndex, host);
    // Key presses alternate with clicks on slot buttons 1 and 2, so the saved editor shows keys
    // entered into more than one slot.
    PressAndRelease(editor, KEY_LEFTCTRL);
    FindControlAs<QAbstractButton>(editor, shortcut_editor_ids::SlotButton(1))->click();
    PressAndRelease(editor, KEY_LEFTALT);
    FindControlAs<QAbstractButton>(editor, shortcut_editor_ids::SlotButton(2))->click();
    PressAndRelease(editor, KEY_DELETE);
    return SaveScene(editor, folder, "editor-shortcut-modify", language);
}

}  // namespace

bool WriteEditorScenes(const QDir& folder, const char* language) {
    // These texts must be in place before any host is built.
    for (int row = 0; row < static_cast<int>(std::size(kCustomTexts)); ++row) {
        g_customTexts[row] = kCustomTexts[row];
    }
    bool ok = true;
    for (const HostScene& scene : kHostScenes) {
        ok = WriteHostScene(folder, language, scene) && ok;
    }
    ok = WriteChosenTextRow(folder, language) && ok;
    ok = WriteFocusScenes(folder, language) && ok;
    ok = WriteShortcutEditor(folder, language) && ok;
    // The assignments, the selection and the texts are cleared afterwards, so later scenes start
    // from empty state.
    g_keyAssignments = {};
    g_selectedKeyId = 0;
    g_customTexts = {};
    return ok;
}

}  // namespace lumora
