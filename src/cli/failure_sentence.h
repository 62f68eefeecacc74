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

// A transfer that a stop request ended during block (a number, as text): what
// was not updated ("mainboard", "layout") and how the keyboard, which may wait
// for the rest of the image, comes back.
std::string StoppedTransferSentence(std::string_view updated, const std::string& block);

}  // namespace lumora
