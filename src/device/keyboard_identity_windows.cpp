#include "device/keyboard_identity.h"

#include "resources/catalogue_sentence.h"
#include "resources/ids/message_ids.h"

namespace lumora {

std::string NoAccessMessage(std::string_view path) {
    return CatalogueSentence(kMessageNoAccessOnWindows, std::string(path));
}

}  // namespace lumora
