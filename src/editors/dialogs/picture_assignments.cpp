/*
 * Answers the picture's question of what a key carries from the stored assignment and the loaded
 * row tables, and installs that answer and the assignment window as the picture's callbacks.
 */
#include "editors/dialogs/picture_assignments.h"

#include "editors/core/custom_text_table.h"
#include "editors/core/media_functions.h"
#include "editors/core/shortcut_settings.h"
#include "editors/core/shortcut_table.h"
#include "editors/dialogs/tab_host_runner.h"
#include "keymap/key_map_store.h"
#include "keymap/picture/mul_key_layout.h"
#include "resources/catalogue.h"

using namespace lumora;

QString AssignedContent(int keyIndex) {
    // An index outside the key table, such as -1 for no selected key, yields empty text.
    if (keyIndex < 0 || keyIndex >= kKeyCount) {
        return {};
    }
    const KeyAssignment& assignment = g_keyAssignments[keyIndex];
    if (!IsPageRow(assignment.kind, assignment.row)) {
        return {};
    }
    switch (assignment.kind) {
        case AssignMedia:
            return LoadString(kMediaFunctions[assignment.row].message);
        case AssignShortcut:
            return QString::fromStdString(g_shortcutRows[assignment.row].text);
        case AssignCustomText:
            return QString::fromStdString(g_customTexts[assignment.row]);
        default:
            return {};
    }
}

void ConnectAssignmentEditors(CMulKeyLayout& picture) {
    // The rows must be in memory before the picture asks for any key's content.
    LoadShortcutRows();
    LoadCustomTexts();
    picture.describeContent = AssignedContent;
    picture.openTabHost = RunAssignmentTabHost;
}
