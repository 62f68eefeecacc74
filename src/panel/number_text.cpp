#include "panel/number_text.h"

namespace lumora {

QString NumberText(float value) {
    // 64 bits hold every float count the keyboard can report, so the cut never overflows.
    const long long whole = static_cast<long long>(value);
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, u',');
    }
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace lumora
