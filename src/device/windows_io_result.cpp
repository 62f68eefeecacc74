#include "device/windows_io_result.h"

namespace lumora {

IoResult WindowsTransferResult(std::uint32_t errorCode, bool interrupted) {
    if (interrupted) {
        return IoResult::Interrupted;
    }
    switch (errorCode) {
        case kWindowsDeviceNotConnected:
        case kWindowsOperationAborted:
        case kWindowsGenFailure:
            return IoResult::Gone;
        default:
            return IoResult::Failed;
    }
}

}  // namespace lumora
