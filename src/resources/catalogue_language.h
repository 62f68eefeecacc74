#pragma once

#include <string_view>

#include "resources/catalogue_texts.h"

namespace lumora {

// The language of every catalogue text; chosen once at start-up (English until then).
void SetCurrentLanguage(Language language);
Language CurrentLanguage();

// The message's text in the current language, UTF-8; empty for an unknown number.
std::string_view LoadText(int number);

}  // namespace lumora
