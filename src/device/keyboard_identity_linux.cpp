#include "device/keyboard_identity.h"

#include "device/udev_rule.h"

namespace lumora {

std::string NoAccessMessage(std::string_view path) {
    const std::filesystem::path rule = InstalledUdevRule();
    const std::string start =
        "A Lumora keyboard is attached at " + std::string(path) + " but this user may not open it";
    if (rule.empty()) {
        return start + ": the udev rule " + std::string(kUdevRuleName) +
               " is not installed. This command installs it: " + UdevRuleFixCommand(false);
    }
    return start + ", although the udev rule " + rule.string() +
           " is installed; it lets only the user seated at this computer open the keyboard. This "
           "command applies it to the attached keyboard: " +
           UdevRuleFixCommand(true);
}

}  // namespace lumora
