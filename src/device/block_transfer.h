#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "device/device_link.h"
#include "device/keyboard_procedures.h"
#include "device/transfer_frame.h"

namespace lumora {

// How long the keyboard may take to acknowledge one block, once it has the
// trailer, before the transfer is given up; the message that reports a
// missing acknowledgement names this limit.
inline constexpr std::chrono::milliseconds kAcknowledgementWait{10000};

// Bytes of the image sent so far, after each data report.
struct TransferProgress {
    std::size_t sent = 0;
    std::size_t total = 0;
};

enum class TransferOutcome {
    Accepted,  // every block was accepted
    Rejected,  // the keyboard rejected block rejectedBlock
    Empty,     // the keyboard accepted the header of an empty image; nothing more was sent
    Failed,    // the reason is in HidLink::lastError()
};

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Failed;
    std::size_t rejectedBlock = 0;  // from 1
    std::size_t blocksAccepted = 0;
};

// Sends image under a transfer code (0x12, 0x13 or 0x14): the header as an
// exchange, then per block of up to kTransferBlockSize bytes its data reports
// and its trailer, and waits up to ackLimit for the block's acknowledgement.
// Holds the link's exchange lock throughout, so that no other thread's
// command lands inside the transfer. Cancelling ends it before the next
// report or during the wait, at once. progress (may be empty) runs on the
// calling thread.
TransferResult TransferBlocks(DeviceLink& link, std::uint8_t code,
                              std::span<const std::uint8_t> image, const ProcedureControl& control,
                              const std::function<void(const TransferProgress&)>& progress,
                              std::chrono::milliseconds ackLimit = kAcknowledgementWait);

}  // namespace lumora
