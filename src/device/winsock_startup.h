#pragma once

namespace lumora {

// Starts Winsock once for the whole program (Windows only); false when it
// cannot start, and then every socket call fails.
bool WinsockStarted();

}  // namespace lumora
