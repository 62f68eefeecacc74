#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "device/block_transfer.h"
#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "device/link_failure.h"
#include "resources/ids/message_ids.h"

namespace lumora {

// After the last block is accepted the keyboard puts the new firmware in
// place; the program closes after this time.
inline constexpr std::chrono::milliseconds kFinishDelay{3000};

// What the dialog shows once an image transfer has ended.
struct ImageTransferResult {
    // The keyboard accepted the last block.
    bool finished = false;
    // The catalogue message for the status line or a message box, 0 for
    // none (a header the keyboard did not accept ends without one).
    int message = 0;
    // The message's one argument, as text: the block number or a path.
    std::string argument;
    // Why the link failed, when it did; for the command line and the log.
    LinkError reason;
};

// Progress of a transfer in percent of the image sent, as the status line
// shows it. It stays below 100 until the keyboard has accepted the last block.
using ImageProgress = std::function<void(float percent)>;

// "12.34%": the status line's progress text.
std::string ProgressText(float percent);

// Sends the image under code (0x12 to 0x14) on an open, handshaken and ready
// link. Cancelling ends the transfer at the next report or during an
// acknowledgement wait. progress (may be empty) runs on the calling thread,
// after every data report. A source that cannot be read ends it with
// kMessageCopyFailed (no argument) before the header, or kMessageImageReadFailed
// during the transfer; one too long to announce with kMessageImageTooLong (no
// argument); either way no made-up byte is sent.
ImageTransferResult SendImage(DeviceLink& link, ImageSource& image, std::uint8_t code,
                              const ProcedureControl& control, const ImageProgress& progress,
                              std::chrono::milliseconds ackLimit = kAcknowledgementWait);
ImageTransferResult SendImage(DeviceLink& link, std::span<const std::uint8_t> bytes,
                              std::uint8_t code, const ProcedureControl& control,
                              const ImageProgress& progress,
                              std::chrono::milliseconds ackLimit = kAcknowledgementWait);

// Refuses an image longer than a transfer can announce before anything else
// (kMessageImageTooLong), copies it a piece at a time to the temporary file
// "temp" in the program folder, so that a read error of the image ends the
// transfer before anything is sent, sends the copy with SendImage under code
// (0x12 or 0x13), reading it a block at a time, and deletes the copy. Whether
// a large image may be sent is the caller's to decide beforehand.
ImageTransferResult TransferImage(DeviceLink& link, const std::filesystem::path& image,
                                  std::uint8_t code, const ProcedureControl& control,
                                  const ImageProgress& progress,
                                  std::chrono::milliseconds ackLimit = kAcknowledgementWait);

}  // namespace lumora
