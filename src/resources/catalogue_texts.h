#pragma once

#include <string_view>

namespace lumora {

// The three languages the user interface speaks.
enum class Language { English, French, Chinese };

// The text of one numbered message in one language, UTF-8; a "\n" in it is a
// real line break. Empty for a number the catalogue does not hold.
std::string_view CatalogueText(int number, Language language);

}  // namespace lumora
