#include "panel/no_access_text.h"

#include <filesystem>

#include "device/keyboard_identity.h"
#include "device/udev_rule.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {

// On Linux the udev rule lets the seated user open the keyboard: the sentence
// names it, and the command that installs it or applies it.
QString NoAccessText(const QString& path) {
    const std::filesystem::path rule = InstalledUdevRule();
    const QString command = QString::fromStdString(UdevRuleFixCommand(!rule.empty()));
    if (rule.empty()) {
        return FormatMessage(
            LoadString(kMessageNoUdevRule),
            {path,
             QString::fromUtf8(kUdevRuleName.data(), static_cast<qsizetype>(kUdevRuleName.size())),
             command});
    }
    return FormatMessage(LoadString(kMessageUdevRuleNotApplied),
                         {path, QString::fromStdString(rule.string()), command});
}

}  // namespace lumora
