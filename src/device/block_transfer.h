#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "device/device_link.h"
#include "device/image_source.h"
#include "device/keyboard_procedures.h"
#include "device/transfer_frame.h"

namespace lumora {

// How long the keyboard may take to acknowledge one block, once it has the
// trailer, before the transfer is given up; the message that reports a
// missing acknowledgement names this limit.
inline constexpr std::chrono::milliseconds kAcknowledgementWait{10000};

// Bytes of the image sent so far, after each data report.
struct TransferProgress {
    std::uint64_t sent = 0;
    std::uint64_t total = 0;
};

enum class TransferOutcome {
    Accepted,    // every block was accepted
    Rejected,    // the keyboard rejected block rejectedBlock
    Empty,       // the keyboard accepted the header of an empty image; nothing more was sent
    TooLong,     // longer than kMaxTransferLength; nothing was sent
    Unreadable,  // the source failed at block unreadableBlock, whose reports were not sent
    Failed,      // the reason is in HidLink::lastError()
};

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Failed;
    std::size_t rejectedBlock = 0;  // from 1
    // From 1; 0 when the source failed while its sums were taken, before the header.
    std::size_t unreadableBlock = 0;
    std::size_t blocksAccepted = 0;
};

// Sends image under a transfer code (0x12, 0x13 or 0x14): the header as an
// exchange, then per block of up to kTransferBlockSize bytes its data reports
// and its trailer, and waits up to ackLimit for the block's acknowledgement.
// The whole image is read once for the header's sums before anything is sent,
// and each block is read again, whole, before its first report goes, so that a
// source that cannot be read never reaches the keyboard as made-up bytes; only
// one block is in memory at a time. Holds the link's exchange lock from the
// header on, so that no other thread's command lands inside the transfer.
// Cancelling ends it before the next block's read or report, or during the
// wait, at once. progress (may be empty) runs on the calling thread.
TransferResult TransferBlocks(DeviceLink& link, std::uint8_t code, ImageSource& image,
                              const ProcedureControl& control,
                              const std::function<void(const TransferProgress&)>& progress,
                              std::chrono::milliseconds ackLimit = kAcknowledgementWait);
// The same for an image in memory.
TransferResult TransferBlocks(DeviceLink& link, std::uint8_t code,
                              std::span<const std::uint8_t> image, const ProcedureControl& control,
                              const std::function<void(const TransferProgress&)>& progress,
                              std::chrono::milliseconds ackLimit = kAcknowledgementWait);

}  // namespace lumora
