#pragma once

#include <string>
#include <string_view>

#include "app/unique_fd.h"

namespace lumora {

// A new Unix stream socket listening at path, which must be free; accepting
// on it never blocks. Invalid when the path is too long or the socket cannot
// be made.
UniqueFd ListenAt(const std::string& path);

// Connects to the Unix stream socket at path and sends message. False when
// nobody listens there or the message could not be sent whole.
bool SendTo(const std::string& path, std::string_view message);

}  // namespace lumora
