#include "editors/dialogs/encoded_length_line.h"

#include "editors/core/custom_text_assignment.h"
#include "editors/core/custom_text_encoding.h"
#include "keymap/key_map_types.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

QString Red(const QString& text) {
    return QStringLiteral("<span style=\"color:#ff4040\">%1</span>").arg(text.toHtmlEscaped());
}

// "used / limit", the used part red when it is over.
QString Against(std::size_t used, std::size_t limit) {
    const QString number = QString::number(used);
    return QStringLiteral("%1 / %2").arg(used > limit ? Red(number) : number).arg(limit);
}

}  // namespace

QString EncodedLengthLine(const QString& text, int keyIndex) {
    const CustomTextStrokes strokes = EncodeCustomText(text.toStdString());
    if (strokes.unprintablePosition != 0) {
        return Red(
            FormatMessage(LoadString(kMessageErrorCharacter), {strokes.unprintablePosition}));
    }
    const std::size_t length = strokes.bytes.size();
    return Against(length, kPayloadCapacity) + QStringLiteral("&nbsp;&nbsp;&nbsp;&Sigma; ") +
           Against(OtherKeysPayloadTotal(keyIndex) + length, kPayloadTotalLimit);
}

}  // namespace lumora
