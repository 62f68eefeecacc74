#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace lumora {

enum class JsonLayout { Compact, Indented };

// The program's JSON text: object keys sorted, UTF-8 written as it is, control
// characters escaped; indented by four spaces a level, with a line break after
// the document. Whole numbers up to 2^53 print as integers, other numbers in
// the shorter of decimal and exponent form, so that files and checksums written
// by earlier versions come out byte for byte the same.
std::string JsonText(const nlohmann::json& value, JsonLayout layout);

// The parsed object or array, or false with the reason in a few words
// ("illegal value", "unterminated object") for text that is not one, or one
// nested more than 1024 deep.
bool ParseJson(std::string_view text, nlohmann::json& value, std::string& reason);

}  // namespace lumora
