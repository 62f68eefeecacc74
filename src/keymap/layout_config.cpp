#include "keymap/layout_config.h"

#include "keymap/key_map_store.h"
#include "keymap/layout_image.h"
#include "keymap/layout_names.h"
#include "keymap/layout_setting.h"

namespace lumora {

namespace {

// The first count characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return text.substr(0, end);
}

}  // namespace

SavedLayoutConfig LoadLastConfig() {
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
    // A name longer than the field is cut, as the user sees it in the edit.
    SetImageDeviceName(g_layoutImage, FirstCharacters(deviceName, kNameCapacity));
    return true;
}

}  // namespace lumora
