#pragma once

#include <chrono>
#include <string_view>

#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "firmware/image_transfer.h"
#include "keymap/key_map_types.h"
#include "resources/ids/message_ids.h"

namespace lumora {

// Only a mainboard whose type text begins with this takes a layout image.
inline constexpr std::string_view kLayoutMainboardType = "4501";

bool IsLayoutMainboard(std::string_view mainboardType);

// The device name field of the image (offsets 17 to 32), as the rename sends it.
DeviceName ImageNameField(const LayoutImage& image);

// The layout upload's result, and whether the rename before it went through:
// the name travels inside the image as well, so a failed rename does not stop
// the upload, but the caller may want to say so.
struct LayoutUploadResult : ImageTransferResult {
    bool renameFailed = false;
    LinkError renameReason;  // when renameFailed
};

// The layout upload on an open, handshaken and ready link whose mainboard type
// has been checked: writes the store's image to layout_config.bin and reads it
// back, sends the link's device name when one is set and the file's bytes under
// code 0x14. A file that cannot be written or read back whole stops the upload
// before anything is sent, so a stale file never reaches the keyboard.
// finished only when the keyboard accepted the fourth block; its message is
// then kMessageLayoutFinished.
LayoutUploadResult UploadLayout(DeviceLink& link, const ProcedureControl& control,
                                std::chrono::milliseconds ackLimit = kAcknowledgementWait);

}  // namespace lumora
