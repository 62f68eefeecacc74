#include "resources/catalogue.h"

namespace lumora {

QString LoadString(int number) {
    const std::string_view text = LoadText(number);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FormatMessage(const QString& pattern, const std::vector<FormatArg>& args) {
    return QString::fromStdString(FormatMessageText(
        pattern.toStdString(), std::vector<MessageArg>(args.begin(), args.end())));
}

}  // namespace lumora
