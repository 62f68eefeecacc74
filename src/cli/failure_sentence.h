#pragma once

#include <string>
#include <string_view>

#include "device/link_failure.h"

namespace lumora {

// One sentence for a keyboard action that failed, with the link's reason:
// "Reading the sleep time failed: the keyboard did not answer in time."
std::string FailureSentence(std::string_view action, const LinkError& error);

// The handshake's own sentences: a keyboard that did not answer is not a
// keyboard that refused the text.
std::string HandshakeFailureSentence(const LinkError& error);

}  // namespace lumora
