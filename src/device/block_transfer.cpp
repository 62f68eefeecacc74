#include "device/block_transfer.h"

#include <algorithm>
#include <array>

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

// Sends the data reports and the trailer of block, which starts at offset of
// an image of total bytes.
bool SendBlock(DeviceLink& link, std::uint8_t code, std::span<const std::uint8_t> block,
               std::uint64_t offset, std::uint64_t total, const ProcedureControl& control,
               const std::function<void(const TransferProgress&)>& progress) {
    for (std::size_t at = 0; at < block.size(); at += kDataPerReport) {
        const auto data = block.subspan(at, std::min(kDataPerReport, block.size() - at));
        if (!SendUnanswered(link, code, DataReport(data), control)) {
            return false;
        }
        if (progress) {
            progress({.sent = offset + at + data.size(), .total = total});
        }
    }
    // Whatever arrived before the trailer cannot be its acknowledgement; left
    // queued, a late duplicate answer would pass for it.
    link.DropQueued();
    return SendUnanswered(link, code, BlockTrailer(block), control);
}

// The block of image at offset, read into buffer; empty when it cannot be read.
std::span<const std::uint8_t> ReadBlock(ImageSource& image, std::uint64_t offset,
                                        std::array<std::uint8_t, kTransferBlockSize>& buffer) {
    const auto size = static_cast<std::size_t>(
        std::min<std::uint64_t>(kTransferBlockSize, image.Size() - offset));
    const std::span<std::uint8_t> block(buffer.data(), size);
    return image.Read(offset, block) ? block : std::span<const std::uint8_t>();
}

// The header's announcement, from a first pass over the whole image; false
// when a block cannot be read or the transfer is cancelled meanwhile.
bool Announce(ImageSource& image, std::uint8_t code, const ProcedureControl& control,
              TransferAnnouncement& announcement) {
    std::array<std::uint8_t, kTransferBlockSize> buffer{};
    announcement.length = static_cast<std::uint32_t>(image.Size());
    for (std::uint64_t offset = 0; offset < image.Size(); offset += kTransferBlockSize) {
        if (StopRequested(control, code)) {
            return false;
        }
        const auto block = ReadBlock(image, offset, buffer);
        if (block.empty()) {
            return false;
        }
        // Blocks are whole words long, so each block's words stay aligned.
        AddSums(announcement.sums, block);
    }
    return true;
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

TransferResult TransferBlocks(DeviceLink& link, std::uint8_t code, ImageSource& image,
                              const ProcedureControl& control,
                              const std::function<void(const TransferProgress&)>& progress,
                              std::chrono::milliseconds ackLimit) {
    TransferResult result;
    if (image.Size() > kMaxTransferLength) {
        result.outcome = TransferOutcome::TooLong;
        return result;
    }
    TransferAnnouncement announcement;
    if (!Announce(image, code, control, announcement)) {
        if (!control.Cancelled()) {
            result.outcome = TransferOutcome::Unreadable;
        }
        return result;
    }
    // Without the keyboard's lock (another program has it), the header's
    // exchange fails with the holder named.
    auto exchange = link.LockExchange();
    if (StopRequested(control, code) || !link.Exchange(TransferHeader(code, announcement), code,
                                                       HidLink::kResponseWait, control.cancel)) {
        return result;
    }
    if (image.Size() == 0) {
        result.outcome = TransferOutcome::Empty;
        return result;
    }
    std::array<std::uint8_t, kTransferBlockSize> buffer{};
    for (std::uint64_t offset = 0; offset < image.Size(); offset += kTransferBlockSize) {
        if (StopRequested(control, code)) {
            return result;
        }
        const auto block = ReadBlock(image, offset, buffer);
        if (block.empty()) {
            result.outcome = TransferOutcome::Unreadable;
            result.unreadableBlock = result.blocksAccepted + 1;
            return result;
        }
        if (!SendBlock(link, code, block, offset, image.Size(), control, progress)) {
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

TransferResult TransferBlocks(DeviceLink& link, std::uint8_t code,
                              std::span<const std::uint8_t> image, const ProcedureControl& control,
                              const std::function<void(const TransferProgress&)>& progress,
                              std::chrono::milliseconds ackLimit) {
    MemoryImageSource source(image);
    return TransferBlocks(link, code, source, control, progress, ackLimit);
}

}  // namespace lumora
