#include "editors/capture/editor_key_capture.h"

#include "editors/capture/key_scan_value.h"
#include "editors/core/editor_key_table.h"

namespace lumora {

int EditorKeyOfRelease(const QKeyEvent& release, const HeldModifiers& held) {
    const auto scanValue = ScanValueOfKey(release);
    if (!scanValue) {
        return -1;
    }
    return EditorKeyIndexOfScanValue(*scanValue | (held.alt ? kAltStillHeld : 0));
}

}  // namespace lumora
