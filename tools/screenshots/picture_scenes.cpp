#include "picture_scenes.h"

#include <QAbstractButton>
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

bool WriteLayout(const QDir& folder, int layoutIndex, const std::string& scene) {
    CMulKeyLayout picture;
    picture.m_layoutIndex = layoutIndex;
    return SaveScene(picture, folder, scene.c_str());
}

bool WriteColouredKeys(const QDir& folder, int layoutIndex) {
    for (const KeyKind& key : kColouredKeys) {
        g_keyAssignments[key.keyIndex].kind = key.kind;
    }
    const bool ok = WriteLayout(folder, layoutIndex, "picture-kinds");
    g_keyAssignments = {};
    return ok;
}

// Clicked as a user does, so that the first key loses its highlight to the second.
bool WriteSelectedKey(const QDir& folder, int layoutIndex) {
    CMulKeyLayout picture;
    picture.m_layoutIndex = layoutIndex;
    FindControlAs<QAbstractButton>(picture, kPreviousKey)->click();
    FindControlAs<QAbstractButton>(picture, kSelectedKey)->click();
    const bool ok = SaveScene(picture, folder, "picture-selected");
    g_selectedKeyId = 0;
    g_previousKeyId = 0;
    return ok;
}

}  // namespace

bool WritePictureScenes(const QDir& folder) {
    bool ok = true;
    for (int layout = 0; layout < LayoutCount(); ++layout) {
        ok = WriteLayout(folder, layout, "picture-" + std::string(LayoutName(layout))) && ok;
    }
    const int france = LayoutIndexOf(kDefaultLayoutName);
    ok = WriteColouredKeys(folder, france) && ok;
    return WriteSelectedKey(folder, france) && ok;
}

}  // namespace lumora
