#pragma once

#include <QString>

#include <concepts>
#include <vector>

#include "resources/catalogue_texts.h"

namespace lumora {

// The language of every catalogue text; chosen once at start-up (English until then).
void SetCurrentLanguage(Language language);
Language CurrentLanguage();

// The message's text in the current language; empty for an unknown number.
QString LoadString(int number);

// One argument of FormatMessage, kept as the text it shows.
class FormatArg {
public:
    FormatArg(const QString& text) : m_text(text) {}
    FormatArg(const char* text) : m_text(QString::fromUtf8(text)) {}
    FormatArg(std::integral auto number) : m_text(QString::number(number)) {}

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Replaces the placeholders of a catalogue text: "%%" becomes "%", and each
// "%s" or "%d" takes the next argument, shown as its text whatever its type
// (so a "%d" given a string shows the string). A placeholder without an
// argument left stays as written, visibly, and unused arguments are ignored;
// a "%" before any other character is kept.
QString FormatMessage(const QString& pattern, const std::vector<FormatArg>& args);

}  // namespace lumora
