#pragma once

#include <string>

namespace lumora {

// The English catalogue message with its one argument (a path or a number)
// in place of its placeholder, and "%%" as one percent sign; its line breaks
// become spaces, so that it stays one line.
std::string CatalogueSentence(int number, const std::string& argument);

}  // namespace lumora
