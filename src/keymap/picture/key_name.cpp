#include "keymap/picture/key_name.h"

#include "keymap/key_map_types.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

int NameMessage(std::uint32_t kind, bool assignable) {
    if (!assignable) {
        return kMessageKeyNameNotAssignable;
    }
    switch (kind) {
        case AssignMedia:
            return kMessageKeyNameMedia;
        case AssignShortcut:
            return kMessageKeyNameShortcut;
        case AssignCustomText:
            return kMessageKeyNameCustomText;
        default:
            return kMessageKeyNameUnassigned;
    }
}

QString OneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

}  // namespace

QString KeyAccessibleName(const QString& legend, std::uint32_t kind, bool assignable,
                          const QString& content) {
    return FormatMessage(LoadString(NameMessage(kind, assignable)),
                         {OneLine(legend), OneLine(content)})
        .trimmed();
}

}  // namespace lumora
