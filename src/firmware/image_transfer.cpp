#include "firmware/image_transfer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "device/block_transfer.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"

namespace lumora {

namespace {

// Short of 100 by one step of the status line, so that the last data report
// does not claim an update that the keyboard has not yet accepted.
constexpr float kBeforeAcceptance = 99.99f;

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return false;
    }
    bytes.assign(size, 0);
    return ReadFileInto(path, bytes) == size;
}

// The copy that the transfer reads; the image itself may change or vanish
// while the transfer runs (a USB stick, a network folder).
bool MakeCopy(const std::filesystem::path& image, const std::filesystem::path& copy,
              std::vector<std::uint8_t>& bytes, ImageTransferResult& result) {
    if (!ReadWholeFile(image, bytes)) {
        result.message = kMessageImageUnreadable;
        result.argument = image.string();
        return false;
    }
    if (copy.empty() || !WriteFileAtomically(copy, bytes) || !ReadWholeFile(copy, bytes)) {
        result.message = kMessageCopyFailed;
        result.argument = copy.string();
        return false;
    }
    return true;
}

// The message for a transfer that stopped, 0 for none: a header that the
// keyboard did not accept ends silently, the module untouched.
int StopMessage(LinkFailure failure, bool headerAccepted) {
    switch (failure) {
        case LinkFailure::Cancelled:
            return kMessageStopped;
        case LinkFailure::Unplugged:
        case LinkFailure::NotOpen:
        case LinkFailure::SendBusy:
        case LinkFailure::WriteRefused:
            return kMessageKeyboardGone;
        default:
            return headerAccepted ? kMessageNoAcknowledgement : 0;
    }
}

}  // namespace

std::string ProgressText(float percent) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.2f%%", static_cast<double>(percent));
    return text;
}

ImageTransferResult SendImage(DeviceLink& link, std::span<const std::uint8_t> bytes,
                              std::uint8_t code, const ProcedureControl& control,
                              const ImageProgress& progress, std::chrono::milliseconds ackLimit) {
    ImageTransferResult result;
    bool headerAccepted = false;
    const TransferResult sent = TransferBlocks(
        link, code, bytes, control,
        [&](const TransferProgress& step) {
            headerAccepted = true;
            if (progress) {
                const float percent =
                    static_cast<float>(step.sent) / static_cast<float>(step.total) * 100.0f;
                progress(std::min(percent, kBeforeAcceptance));
            }
        },
        ackLimit);
    switch (sent.outcome) {
        case TransferOutcome::Accepted:
            if (progress) {
                progress(100.0f);
            }
            result.finished = true;
            result.message = kMessageFinished;
            return result;
        case TransferOutcome::Rejected:
            result.message = kMessageBlockRejected;
            result.argument = std::to_string(sent.rejectedBlock);
            return result;
        case TransferOutcome::Empty:
            result.message = kMessageEmptyImage;
            return result;
        case TransferOutcome::Failed:
            break;
    }
    result.reason = HidLink::lastError();
    result.message = StopMessage(result.reason.failure, headerAccepted);
    if (result.message != 0) {
        result.argument = std::to_string(sent.blocksAccepted + 1);
    }
    return result;
}

ImageTransferResult TransferImage(DeviceLink& link, const std::filesystem::path& image,
                                  std::uint8_t code, const ProcedureControl& control,
                                  const ImageProgress& progress,
                                  std::chrono::milliseconds ackLimit) {
    ImageTransferResult result;
    const std::filesystem::path copy = ProgramFile("temp");
    std::vector<std::uint8_t> bytes;
    if (!MakeCopy(image, copy, bytes, result)) {
        return result;
    }
    result = SendImage(link, bytes, code, control, progress, ackLimit);
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return result;
}

}  // namespace lumora
