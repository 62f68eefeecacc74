#include "device/udev_rule.h"

#include "device/keyboard_identity.h"
#include "device/udev_rule_line.h"

namespace lumora {
namespace {

// Applying the rules again hands the attached keyboard to the user at the seat
// without unplugging it.
constexpr std::string_view kApplyCommand =
    "sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw";

}  // namespace

std::string UdevRuleFixCommand(bool installed) {
    if (installed) {
        return std::string(kApplyCommand);
    }
    return "echo '" + std::string(kUdevRuleLine) + "' | sudo tee /etc/udev/rules.d/" +
           std::string(kUdevRuleName) + " >/dev/null && " + std::string(kApplyCommand);
}

}  // namespace lumora
