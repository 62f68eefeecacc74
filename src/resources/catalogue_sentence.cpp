#include "resources/catalogue_sentence.h"

#include "resources/catalogue_texts.h"
#include "resources/message_format.h"

namespace lumora {

std::string CatalogueSentence(int number, const std::string& argument) {
    std::string text = FormatMessageText(CatalogueText(number, Language::English), {argument});
    // "Mainboard is being updated, \nbluetooth need ..." reads as one line.
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        line += text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

}  // namespace lumora
