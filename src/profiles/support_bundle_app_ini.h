#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The bytes of an app.ini without the handshake text: every handshake line of
// section [device] is left out, also one commented out with ';' or '#'. All
// other lines stay as they are, in the file's own encoding.
std::string WithoutHandshakeText(std::string_view appIni);

}  // namespace lumora
