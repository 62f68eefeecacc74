#include "device/udev_rule.h"

#include "resources/catalogue_sentence.h"
#include "resources/ids/message_ids.h"

namespace lumora {

std::string UdevRuleFixCommand(bool installed) {
    static_cast<void>(installed);
    return CatalogueSentence(kMessageNoUdevRuleOnWindows, "");
}

}  // namespace lumora
