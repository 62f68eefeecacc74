#include "panel/handshake_and_count.h"

#include "device/cancel_token.h"
#include "device/device_link.h"

namespace lumora {

void HandshakeAndReadCount(DeviceLink& link, CancelToken& cancel) {
    for (int round = 0; round < 2 && !cancel.IsCancelled(); ++round) {
        link.Handshake(&cancel);
    }
    if (!cancel.IsCancelled()) {
        link.SendPlainCommand(CMD_READ_COUNT, &cancel);
    }
}

}  // namespace lumora
