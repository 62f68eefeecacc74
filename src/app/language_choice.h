#pragma once

#include <string_view>

#include "resources/catalogue_texts.h"

namespace lumora {

// The user-interface language from the value of app.ini's [Language] value
// (already defaulted to "English" when missing): "Chinese", "English" and
// "French" match exactly, letter case included; any other value leaves the
// choice to the system's user-interface language (a tag such as "fr-FR").
Language ChooseLanguage(std::string_view settingValue, std::string_view systemUiLanguage);

// ChooseLanguage applied to this program's app.ini and the system's first
// user-interface language.
Language StartupLanguage();

}  // namespace lumora
