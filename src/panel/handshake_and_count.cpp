/*
 * Runs up to two handshake rounds, then the count read, skipping whatever comes after a cancel.
 */
#include "panel/handshake_and_count.h"

#include "device/cancel_token.h"
#include "device/device_link.h"

namespace lumora {

bool HandshakeAndReadCount(DeviceLink& link, CancelToken& cancel) {
    bool answered = false;
    bool tried = false;
    for (int round = 0; round < 2 && !cancel.IsCancelled(); ++round) {
        tried = true;
        // A round counts as answered unless it failed with NoAnswer; once true, answered stays
        // true.
        answered = link.Handshake(&cancel) ||
                   HidLink::lastError().failure != LinkFailure::NoAnswer || answered;
    }
    if (!cancel.IsCancelled()) {
        link.SendPlainCommand(CMD_READ_COUNT, &cancel);
    }
    // Cancelled before any round: true.
    return answered || !tried;
}

}  // namespace lumora
