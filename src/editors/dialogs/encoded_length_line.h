#pragma once

#include <QString>

namespace lumora {

// The line under the custom text grid, as rich text: the bytes the text being
// edited types as (against the 63 a key holds) and what all keys would then
// carry with it on the key of keyIndex (against the 2048 the layout image
// takes; the key's own old text does not count), so that OK's refusal never
// comes as a surprise. A number over its limit shows red; a character that
// cannot be typed gives OK's own message with its position instead.
QString EncodedLengthLine(const QString& text, int keyIndex);

}  // namespace lumora
