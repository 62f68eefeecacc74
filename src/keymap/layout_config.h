#pragma once

#include <string>
#include <string_view>

// kMessageTooManyCharacters: the assignments do not fit the image.
#include "resources/ids/message_ids.h"

namespace lumora {

// The saved layout state that the Firmware/Layout dialog restores when it
// opens: what the layout list selects and what the name edit shows.
struct SavedLayoutConfig {
    int layoutIndex = 0;     // always a valid index: a stored one outside the list gives "France"
    std::string deviceName;  // the name in layout_config.bin, empty for none
};

// Reads bt_info.bin and layout_config.bin into the store and the stored
// layout index from app.ini. The caller then applies the layout and decodes
// the assignments (FinishRestore), in that order, so that the image's table
// finds the keys under the codes it was written with.
SavedLayoutConfig LoadLastConfig();
void FinishRestore(int layoutIndex);

// The whole opening for callers without a window: the default image, the
// first layout, then the saved state.
SavedLayoutConfig RestoreLastConfig();

// The image that the layout OK sends: the assignments encoded and the device
// name (cut to 16 bytes at a character boundary) at offsets 16 to 32. False, with nothing changed,
// when the assignments do not fit.
bool PrepareUploadImage(std::string_view deviceName);

}  // namespace lumora
