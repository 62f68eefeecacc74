#include "device/block_transfer.h"

#include <algorithm>

#include "device/report_frame.h"
#include "device/transfer_frame.h"

namespace lumora {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNoAnswer = -2;

bool StopRequested(const ProcedureControl& control, std::uint8_t code) {
    if (!control.Cancelled()) {
        return false;
    }
    RecordLinkFailure(LinkFailure::Cancelled, code);
    return true;
}

// Sends a report that the keyboard does not answer, unless the transfer was
// cancelled meanwhile.
bool SendUnanswered(DeviceLink& link, std::uint8_t code, const Report& report,
                    const ProcedureControl& control) {
    return !StopRequested(control, code) && link.SendData(report);
}

// Sends the data reports and the trailer of the block at offset.
bool SendBlock(DeviceLink& link, std::uint8_t code, std::span<const std::uint8_t> image,
               std::size_t offset, const ProcedureControl& control,
               const std::function<void(const TransferProgress&)>& progress) {
    const auto block = image.subspan(offset, std::min(kTransferBlockSize, image.size() - offset));
    for (std::size_t at = 0; at < block.size(); at += kDataPerReport) {
        const auto data = block.subspan(at, std::min(kDataPerReport, block.size() - at));
        if (!SendUnanswered(link, code, DataReport(data), control)) {
            return false;
        }
        if (progress) {
            progress({.sent = offset + at + data.size(), .total = image.size()});
        }
    }
    // Whatever arrived before the trailer cannot be its acknowledgement; left
    // queued, a late duplicate answer would pass for it.
    link.DropQueued();
    return SendUnanswered(link, code, BlockTrailer(block), control);
}

// kStatusAccepted, kStatusRejected, or kNoAnswer when the deadline passed, the wait was
// cancelled or the keyboard went away. Answers to other commands and other
// statuses are no acknowledgement: the wait goes on.
int WaitAcknowledgement(DeviceLink& link, std::uint8_t code, Clock::time_point deadline,
                        CancelToken* cancel) {
    for (;;) {
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const int result =
            link.WaitResponse(code, std::chrono::ceil<std::chrono::milliseconds>(left), cancel);
        if (result == kStatusAccepted || result == kStatusRejected || result == kNoAnswer) {
            return result;
        }
    }
}

}  // namespace

TransferResult TransferBlocks(DeviceLink& link, std::uint8_t code,
                              std::span<const std::uint8_t> image, const ProcedureControl& control,
                              const std::function<void(const TransferProgress&)>& progress,
                              std::chrono::milliseconds ackLimit) {
    // Without the keyboard's lock (another program has it), the header's
    // exchange fails with the holder named.
    auto exchange = link.LockExchange();
    TransferResult result;
    if (StopRequested(control, code) ||
        !link.Exchange(TransferHeader(code, image), code, HidLink::kResponseWait, control.cancel)) {
        return result;
    }
    if (image.empty()) {
        result.outcome = TransferOutcome::Empty;
        return result;
    }
    for (std::size_t offset = 0; offset < image.size(); offset += kTransferBlockSize) {
        if (!SendBlock(link, code, image, offset, control, progress)) {
            return result;
        }
        const int answer = WaitAcknowledgement(link, code, Clock::now() + ackLimit, control.cancel);
        if (answer == kStatusRejected) {
            result.outcome = TransferOutcome::Rejected;
            result.rejectedBlock = result.blocksAccepted + 1;
        }
        if (answer != kStatusAccepted) {
            return result;
        }
        ++result.blocksAccepted;
    }
    result.outcome = TransferOutcome::Accepted;
    return result;
}

}  // namespace lumora
