#pragma once

#include <chrono>
#include <mutex>
#include <optional>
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

// The store's image written to layout_config.bin and read back, once for all
// the uploads that share it: when several keyboards take the same image at
// once, the first to get here writes the file and the others wait for it and
// send the same bytes, instead of each writing it in turn under the program
// folder's lock.
class LayoutImageFile {
public:
    // The bytes read back; empty when the file could not be written or read
    // back whole, or differs from the store's image.
    const std::optional<LayoutImage>& Written();

private:
    std::once_flag m_once;
    std::optional<LayoutImage> m_written;
};

// The layout upload on an open, handshaken and ready link whose mainboard type
// has been checked: has the store's image written to layout_config.bin and read
// back (through file), sends the link's device name when one is set and the
// file's bytes under code 0x14. A file that cannot be written or read back
// whole stops the upload before anything is sent, so a stale file never
// reaches the keyboard. finished only when the keyboard accepted the fourth
// block; its message is then kMessageLayoutFinished.
LayoutUploadResult UploadLayout(DeviceLink& link, LayoutImageFile& file,
                                const ProcedureControl& control,
                                std::chrono::milliseconds ackLimit = kAcknowledgementWait);
// The same, writing the file for this upload alone.
LayoutUploadResult UploadLayout(DeviceLink& link, const ProcedureControl& control,
                                std::chrono::milliseconds ackLimit = kAcknowledgementWait);

}  // namespace lumora
