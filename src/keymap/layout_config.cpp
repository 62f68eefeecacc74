#include "keymap/layout_config.h"

#include "keymap/key_map_store.h"
#include "keymap/layout_image.h"
#include "keymap/layout_names.h"
#include "keymap/layout_setting.h"
#include "platform/program_folder_lock.h"

namespace lumora {

SavedLayoutConfig LoadLastConfig() {
    // The three files as one run left them, not partly another's.
    const ProgramFolderLock lock;
    LoadAssignments();
    LoadImage();
    return {ValidLayoutIndex(ReadStoredLayoutIndex()), ImageDeviceName(g_layoutImage)};
}

void FinishRestore(int layoutIndex) {
    ApplyLayout(layoutIndex);
    DecodeAssignments();
}

SavedLayoutConfig RestoreLastConfig() {
    BuildDefaultImage();
    ApplyLayout(0);
    const SavedLayoutConfig saved = LoadLastConfig();
    FinishRestore(saved.layoutIndex);
    return saved;
}

bool PrepareUploadImage(std::string_view deviceName) {
    if (!EncodeAssignments()) {
        return false;
    }
    // A name longer than the field is cut at a character boundary.
    SetImageDeviceName(g_layoutImage, deviceName);
    return true;
}

}  // namespace lumora
