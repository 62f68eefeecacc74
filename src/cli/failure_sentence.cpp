#include "cli/failure_sentence.h"

#include "resources/catalogue.h"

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

std::string CatalogueSentence(int number, const std::string& argument) {
    const std::string_view pattern = CatalogueText(number, Language::English);
    QString text =
        FormatMessage(QString::fromUtf8(pattern.data(), std::ssize(pattern)), {argument.c_str()});
    // "Mainboard is being updated, \nbluetooth need ..." reads as one line.
    text.replace(QStringLiteral(" \n"), QStringLiteral(" ")).replace(u'\n', u' ');
    return text.toStdString();
}

}  // namespace lumora
