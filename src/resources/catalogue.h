#pragma once

#include <QString>

#include <vector>

#include "resources/catalogue_language.h"
#include "resources/message_format.h"

namespace lumora {

// The message's text in the current language; empty for an unknown number.
QString LoadString(int number);

// One argument of FormatMessage, kept as the text it shows.
class FormatArg : public MessageArg {
public:
    using MessageArg::MessageArg;
    FormatArg(const QString& text) : MessageArg(text.toStdString()) {}
};

// FormatMessageText for the windows' texts.
QString FormatMessage(const QString& pattern, const std::vector<FormatArg>& args);

}  // namespace lumora
