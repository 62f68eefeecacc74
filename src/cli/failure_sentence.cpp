#include "cli/failure_sentence.h"

namespace lumora {

std::string FailureSentence(std::string_view action, const LinkError& error) {
    return std::string(action) + " failed: " + DescribeFailure(error) + ".";
}

std::string HandshakeFailureSentence(const LinkError& error) {
    if (error.failure == LinkFailure::Status && error.dataPacket) {
        return "The keyboard refused the handshake text (status " + std::to_string(error.status) +
               "); check the handshake text in app.ini.";
    }
    if (error.failure == LinkFailure::NoAnswer) {
        return "The keyboard did not answer the handshake.";
    }
    return FailureSentence("The handshake", error);
}

}  // namespace lumora
