/*
 * Prepares and sends the keyboard layout image. The store's image is written to layout_config.bin,
 * read back and compared, and only those read-back bytes go to the keyboard under
 * CMD_LAYOUT_UPLOAD, after a rename attempt. LayoutImageFile does the write and read-back once per
 * instance through std::call_once, so all uploads that share an instance send the same bytes.
 */
#include "firmware/layout_upload.h"

#include <algorithm>

#include "keymap/key_map_store.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "platform/program_folder_lock.h"

namespace lumora {

bool IsLayoutMainboard(std::string_view mainboardType) {
    return mainboardType.starts_with(kLayoutMainboardType);
}

DeviceName ImageNameField(const LayoutImage& image) {
    DeviceName name{};
    // Copies name.size() bytes of the image, starting at kNameOffset.
    std::copy_n(image.begin() + kNameOffset, name.size(), name.begin());
    return name;
}

const std::optional<LayoutImage>& LayoutImageFile::Written() {
    // Concurrent callers block until the first call completes. A failed write sets no exception,
    // so it is not retried, and m_written stays empty for every later call on this instance.
    std::call_once(m_once, [this] {
        LayoutImage written{};
        // The file read back is the one just written, not another run's.
        const ProgramFolderLock lock;
        // The lock is held across the write and the read-back. A failed save, a short read or any
        // byte that differs from g_layoutImage leaves m_written empty.
        if (SaveImage() && ReadFileInto(ProgramFile(kImageFileName), written) == written.size() &&
            written == g_layoutImage) {
            m_written = written;
        }
    });
    return m_written;
}

LayoutUploadResult UploadLayout(DeviceLink& link, LayoutImageFile& file,
                                const ProcedureControl& control,
                                std::chrono::milliseconds ackLimit) {
    LayoutUploadResult result;
    const std::optional<LayoutImage>& written = file.Written();
    if (!written) {
        result.message = kMessageLayoutFileFailed;
        result.argument = ProgramFile(kImageFileName).string();
        return result;
    }
    // A failed rename is recorded for the caller but does not stop the upload.
    if (!link.SetDeviceName()) {
        result.renameFailed = true;
        result.renameReason = LastLinkFailure();
    }
    // Assigning through the base reference replaces only the ImageTransferResult part, so
    // renameFailed and renameReason set above are kept.
    static_cast<ImageTransferResult&>(result) =
        SendImage(link, *written, CMD_LAYOUT_UPLOAD, control, {}, ackLimit);
    if (result.finished) {
        // Replaces SendImage's finished message with the layout-specific one.
        result.message = kMessageLayoutFinished;
    }
    return result;
}

LayoutUploadResult UploadLayout(DeviceLink& link, const ProcedureControl& control,
                                std::chrono::milliseconds ackLimit) {
    // A new LayoutImageFile per call, so this upload writes and reads back the file on its own.
    LayoutImageFile file;
    return UploadLayout(link, file, control, ackLimit);
}

}  // namespace lumora
