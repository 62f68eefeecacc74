#pragma once

namespace lumora {

class CancelToken;
class DeviceLink;

// What the connect worker does once the keyboard is open: two handshakes, then the
// count read, whatever their results (the count's answer reaches the gauge through the
// link). Each wait ends at once when cancel is cancelled, and the steps after it are
// skipped, so that a panel that closes meanwhile need not wait for a silent keyboard.
// False when no handshake got an answer (a keyboard left in an abandoned transfer
// gives none).
bool HandshakeAndReadCount(DeviceLink& link, CancelToken& cancel);

}  // namespace lumora
