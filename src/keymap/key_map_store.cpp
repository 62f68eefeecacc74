/*
 * Holds the process-wide key-map state and wraps the keymap functions around it.
 * BuildDefaultImage, EncodeAssignments and DecodeAssignments pass these globals to the functions
 * of the same names. ApplyLayout also copies the changed zones into the image. Each Save takes the
 * program folder's lock and replaces its file atomically. Each Load reads over bytes the store
 * already holds, so a missing or short file keeps what was there.
 */
#include "keymap/key_map_store.h"

#include <string>
#include <vector>

#include "keymap/assignment_records.h"
#include "keymap/assignment_table.h"
#include "keymap/image_header.h"
#include "keymap/layout_image.h"
#include "keymap/layout_zones.h"
#include "platform/binary_file.h"
#include "platform/debug_output.h"
#include "platform/program_folder.h"
#include "platform/program_folder_lock.h"

namespace lumora {

KeyAssignments g_keyAssignments{};
KeyPayloads g_keyPayloads{};
PayloadLengths g_payloadLengths{};
KeySlots g_keySlot{};
KeyZones g_keyZones{};
LayoutImage g_layoutImage{};
int g_selectedKeyId = 0;
int g_previousKeyId = 0;

int SelectedKeyIndex() {
    // A button id maps to a key index by subtracting kFirstKeyButtonId. An id with no key row,
    // such as 0 for no selection, gives -1.
    return KeyRowByButton(g_selectedKeyId) != nullptr ? g_selectedKeyId - kFirstKeyButtonId : -1;
}

bool ClearKeyAssignment(int keyIndex) {
    if (KeyRowByIndex(keyIndex) == nullptr) {
        return false;
    }
    // All three are cleared together. The zero length is what leaves the key out of the next
    // encoded table.
    g_keyAssignments[keyIndex] = {};
    g_keyPayloads[keyIndex].fill(0);
    g_payloadLengths[keyIndex] = 0;
    return true;
}

void BuildDefaultImage() {
    BuildDefaultImage(g_keySlot, g_keyZones, g_layoutImage);
}

void ApplyLayout(int layoutIndex) {
    ApplyLayoutToZones(layoutIndex, g_keySlot, g_keyZones);
    WriteZones(g_keyZones, g_layoutImage);
}

bool EncodeAssignments() {
    return EncodeAssignments(g_keyAssignments, g_keyPayloads, g_payloadLengths, g_keySlot,
                             g_keyZones, g_layoutImage);
}

void DecodeAssignments() {
    DecodeAssignments(g_layoutImage, g_keySlot, g_keyZones, g_keyPayloads, g_payloadLengths);
}

bool SaveAssignments() {
    const ProgramFolderLock lock;
    // The lock is tested first, so without it nothing is written and the result is false.
    return lock.held() && WriteFileAtomically(ProgramFile(kAssignmentFileName),
                                              EncodeAssignmentRecords(g_keyAssignments));
}

void LoadAssignments() {
    // The buffer starts as the current records encoded, so bytes a short or missing file does not
    // hold decode back to the records already loaded.
    AssignmentRecordBytes bytes = EncodeAssignmentRecords(g_keyAssignments);
    ReadFileInto(ProgramFile(kAssignmentFileName), bytes);
    g_keyAssignments = DecodeAssignmentRecords(bytes);
}

bool SaveImage() {
    const ProgramFolderLock lock;
    return lock.held() && WriteFileAtomically(ProgramFile(kImageFileName), g_layoutImage);
}

void LoadImage() {
    // Read over a copy: a file whose header is damaged must not reach the
    // keyboard, so the image then stays as it was, as for a missing file.
    LayoutImage loaded = g_layoutImage;
    // Zero bytes read, as for a missing file, leaves g_layoutImage as it was.
    if (ReadFileInto(ProgramFile(kImageFileName), loaded) == 0) {
        return;
    }
    const std::vector<FileFault> faults = ImageHeaderFaults(loaded);
    if (!faults.empty()) {
        // Only the first fault is logged, and the image stays as it was.
        DebugOutput(std::string(kImageFileName) + " not used: " + faults.front().sentence);
        return;
    }
    g_layoutImage = loaded;
}

}  // namespace lumora
