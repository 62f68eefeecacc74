#include "firmware/image_transfer.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "device/block_transfer.h"
#include "firmware/image_size.h"
#include "platform/binary_file.h"
#include "platform/file_reader.h"
#include "platform/program_folder.h"

namespace lumora {

namespace {

// Short of 100 by one step of the status line, so that the last data report
// does not claim an update that the keyboard has not yet accepted.
constexpr float kBeforeAcceptance = 99.99f;

// The copy that the transfer reads; the image itself may change or vanish
// while the transfer runs (a USB stick, a network folder).
bool MakeCopy(const std::filesystem::path& image, const std::filesystem::path& copy,
              ImageTransferResult& result) {
    switch (copy.empty() ? CopyOutcome::TargetUnwritable : CopyFileInPieces(image, copy)) {
        case CopyOutcome::Copied:
            return true;
        case CopyOutcome::SourceUnreadable:
            result.message = kMessageImageUnreadable;
            result.argument = image.string();
            return false;
        case CopyOutcome::TargetUnwritable:
            break;
    }
    result.message = kMessageCopyFailed;
    result.argument = copy.string();
    return false;
}

// The temporary copy, read a block at a time.
class CopySource final : public ImageSource {
public:
    bool Open(const std::filesystem::path& copy) { return m_file.Open(copy); }
    std::uint64_t Size() const override { return m_file.Size(); }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> into) override {
        return m_file.ReadAt(offset, into);
    }

private:
    FileReader m_file;
};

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

ImageTransferResult SendImage(DeviceLink& link, ImageSource& image, std::uint8_t code,
                              const ProcedureControl& control, const ImageProgress& progress,
                              std::chrono::milliseconds ackLimit) {
    ImageTransferResult result;
    bool headerAccepted = false;
    const TransferResult sent = TransferBlocks(
        link, code, image, control,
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
        case TransferOutcome::TooLong:
            result.message = kMessageImageTooLong;
            return result;
        case TransferOutcome::Unreadable:
            if (sent.unreadableBlock == 0) {
                result.message = kMessageCopyFailed;
            } else {
                result.message = kMessageImageReadFailed;
                result.argument = std::to_string(sent.unreadableBlock);
            }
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

ImageTransferResult SendImage(DeviceLink& link, std::span<const std::uint8_t> bytes,
                              std::uint8_t code, const ProcedureControl& control,
                              const ImageProgress& progress, std::chrono::milliseconds ackLimit) {
    MemoryImageSource source(bytes);
    return SendImage(link, source, code, control, progress, ackLimit);
}

ImageTransferResult TransferImage(DeviceLink& link, const std::filesystem::path& image,
                                  std::uint8_t code, const ProcedureControl& control,
                                  const ImageProgress& progress,
                                  std::chrono::milliseconds ackLimit) {
    ImageTransferResult result;
    // Only a regular file has a size to announce: a device or a pipe (a link
    // to /dev/zero) would be copied without end.
    const std::optional<std::uint64_t> size = ImageFileSize(image);
    if (!size || ClassOfImageSize(*size) == ImageSizeClass::TooLong) {
        result.message = size ? kMessageImageTooLong : kMessageImageUnreadable;
        result.argument = image.string();
        return result;
    }
    const std::filesystem::path copy = ProgramFile("temp");
    CopySource source;
    if (MakeCopy(image, copy, result)) {
        if (source.Open(copy)) {
            result = SendImage(link, source, code, control, progress, ackLimit);
        } else {
            result.message = kMessageCopyFailed;
        }
        // The messages about the files name them; SendImage knows only bytes.
        if (result.message == kMessageCopyFailed) {
            result.argument = copy.string();
        } else if (result.message == kMessageImageTooLong) {
            result.argument = image.string();
        }
    }
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return result;
}

}  // namespace lumora
