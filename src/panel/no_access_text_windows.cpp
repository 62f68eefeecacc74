#include "panel/no_access_text.h"

#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {

// Windows needs no rule: the sentence says what else keeps the keyboard from
// this user.
QString NoAccessText(const QString& path) {
    return FormatMessage(LoadString(kMessageNoAccessOnWindows), {path});
}

}  // namespace lumora
