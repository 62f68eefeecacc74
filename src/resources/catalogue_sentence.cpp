#include "resources/catalogue_sentence.h"

#include "resources/catalogue.h"

namespace lumora {

std::string CatalogueSentence(int number, const std::string& argument) {
    const std::string_view pattern = CatalogueText(number, Language::English);
    QString text =
        FormatMessage(QString::fromUtf8(pattern.data(), std::ssize(pattern)), {argument.c_str()});
    // "Mainboard is being updated, \nbluetooth need ..." reads as one line.
    text.replace(QStringLiteral(" \n"), QStringLiteral(" ")).replace(u'\n', u' ');
    return text.toStdString();
}

}  // namespace lumora
