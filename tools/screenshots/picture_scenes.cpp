/*
 * Renders the keyboard picture widget to PNG files: one per layout, then, in the default layout,
 * keys coloured by assignment kind, the focus mark on three keys, and a selected key. The helpers
 * share the globals g_keyAssignments, g_selectedKeyId and g_previousKeyId. The scenes that set
 * them clear them again before returning, so that the next scene starts with no assignments and no
 * selection.
 */
#include "picture_scenes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

#include <string>

#include "keymap/key_map_store.h"
#include "keymap/layout_names.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/ui/dialog_builder.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "scene_file.h"

namespace lumora {

namespace {

// Pairs an index into g_keyAssignments with the assignment kind written to that entry.
struct KeyKind {
    int keyIndex;
    AssignKind kind;
};

// Single- and two-line legends of every kind, in both panels.
constexpr KeyKind kColouredKeys[] = {
    {1, AssignMedia},       {2, AssignMedia},     {42, AssignShortcut},
    {70, AssignShortcut},   {15, AssignShortcut}, {82, AssignCustomText},
    {53, AssignCustomText}, {96, AssignMedia},    {38, AssignCustomText},
};

constexpr int kSelectedKey = keyboard_picture_ids::KeyButton(59);  // "V"
constexpr int kPreviousKey = keyboard_picture_ids::KeyButton(24);  // "_\n-"
// Focused: a key of each look, the selected "V" beside a plain and a coloured key.
constexpr int kFocusedKeys[] = {keyboard_picture_ids::KeyButton(59),
                                keyboard_picture_ids::KeyButton(42),
                                keyboard_picture_ids::KeyButton(2)};

// Builds a fresh picture for each call and sets no global state, so the picture shows whatever
// assignments and selection are current.
bool WriteLayout(const QDir& folder, int layoutIndex, const std::string& scene,
                 const char* language) {
    CMulKeyLayout picture;
    picture.m_layoutIndex = layoutIndex;
    return SaveScene(picture, folder, scene.c_str(), language);
}

// Only the kind of each listed entry changes; the rest of the table keeps its values until it is
// reset.
void AssignColouredKeys() {
    for (const KeyKind& key : kColouredKeys) {
        g_keyAssignments[key.keyIndex].kind = key.kind;
    }
}

bool WriteColouredKeys(const QDir& folder, int layoutIndex, const char* language) {
    AssignColouredKeys();
    const bool ok = WriteLayout(folder, layoutIndex, "picture-kinds", language);
    // Clears every assignment so that later scenes show no coloured keys.
    g_keyAssignments = {};
    return ok;
}

// Clicked as a user does, so that the first key loses its highlight to the second.
bool WriteSelectedKey(const QDir& folder, int layoutIndex, const char* language) {
    CMulKeyLayout picture;
    picture.m_layoutIndex = layoutIndex;
    FindControlAs<QAbstractButton>(picture, kPreviousKey)->click();
    FindControlAs<QAbstractButton>(picture, kSelectedKey)->click();
    const bool ok = SaveScene(picture, folder, "picture-selected", language);
    // Clears the ids left by the two clicks, so that later pictures start with nothing selected.
    g_selectedKeyId = 0;
    g_previousKeyId = 0;
    return ok;
}

// The focus mark on keys of each look, one picture per key, in the shown window.
bool WriteFocusedKeys(const QDir& folder, int layoutIndex, const char* language) {
    AssignColouredKeys();
    bool ok = true;
    for (int id : kFocusedKeys) {
        CMulKeyLayout picture;
        picture.m_layoutIndex = layoutIndex;
        // Each focus picture also shows "V" selected, so the mark can be compared with the
        // selection highlight.
        FindControlAs<QAbstractButton>(picture, kSelectedKey)->click();
        // Shown and activated so that the focus set below takes effect, and events are processed
        // so that the focus change is painted before the grab.
        picture.show();
        picture.activateWindow();
        FindControl(picture, id)->setFocus();
        QApplication::processEvents();
        // Each file is named after the control id, so the three pictures never overwrite one
        // another.
        const std::string scene = "picture-focus-" + std::to_string(id);
        ok = SaveScene(picture, folder, scene.c_str(), language) && ok;
    }
    g_keyAssignments = {};
    g_selectedKeyId = 0;
    g_previousKeyId = 0;
    return ok;
}

}  // namespace

bool WritePictureScenes(const QDir& folder, const char* language) {
    bool ok = true;
    // The call comes before "&& ok", so one failed layout never skips the later ones.
    for (int layout = 0; layout < LayoutCount(); ++layout) {
        ok = WriteLayout(folder, layout, "picture-" + std::string(LayoutName(layout)), language) &&
             ok;
    }
    // This layout index is used for the three detailed scenes that follow.
    const int france = LayoutIndexOf(kDefaultLayoutName);
    ok = WriteColouredKeys(folder, france, language) && ok;
    ok = WriteFocusedKeys(folder, france, language) && ok;
    return WriteSelectedKey(folder, france, language) && ok;
}

}  // namespace lumora
