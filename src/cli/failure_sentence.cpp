#include "cli/failure_sentence.h"

#include "resources/catalogue_sentence.h"
#include "resources/ids/message_ids.h"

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
        return CatalogueSentence(kMessageHandshakeUnanswered, "");
    }
    return FailureSentence("The handshake", error);
}

std::string StoppedTransferSentence(std::string_view updated, const std::string& block) {
    return "Stopped during block " + block + ": the " + std::string(updated) +
           " was not updated. The keyboard may wait for the rest of the transfer and answer "
           "nothing until it is unplugged and plugged in again.";
}

}  // namespace lumora
